// The pass loops' debug band snapshots.

#include <filesystem>

#include "config/CGlobalParam.h"
#include "engine/BandSnapshot.h"
#include "engine/CPrint.h"
#include "engine/JpegWriter.h"
#include "engine/TaskItem.h"
#include "platform/ProgramFolder.h"

namespace {

using Member = BandSnapshot::Member;

// Shared body of the SaveBandSnapshot variants below. The units count is not a parameter: it is
// read from job.m_nSnapshotUnits, so that field must be set before the call. Without a parameter
// store nothing is written.
void Save(CPrint& job, Member member, int channels, int pass) {
    if (!job.m_pParam) return;
    const int index = job.m_nFillIndex;
    // Index 0 picks the first buffer and any other value the second, so an unexpected fill index
    // still stays inside the pair.
    const auto bandOf = [](std::array<BandBuffer, 2>& pair, int i) {
        BandBuffer& buffer = pair[i == 0 ? 0 : 1];
        return BandSnapshot::Band{buffer.Data(), buffer.Bytes()};
    };
    const BandSnapshot::Band band = bandOf(job.m_band, index);
    const BandSnapshot::Band card2 = bandOf(job.m_bandCard2, index);
    // The running task's depth wins; the job's own value serves only when there is no task.
    // SaveBandSnapshot chooses the member by the same rule, so the two must stay in step.
    const int bitsPerDot = job.m_pTask ? job.m_pTask->m_nBitsPerDot : job.m_nBitsPerDot;
    BandSnapshot picture(*job.m_pParam, member, band, card2, job.m_nSnapshotUnits, channels, bitsPerDot);
    const std::string folder = platform::ProgramFolder();
    // The folder is made when missing, so the pictures are there to look at.
    std::error_code ec;
    // With the error code passed in, a failure to make the folder is not thrown into the pass
    // loop, and a folder that already exists is no error.
    std::filesystem::create_directories(folder + "/GRF", ec);
    // A picture that cannot be written is left out; printing goes on.
    JpegWriter::WriteBgr(BandSnapshot::FileName(folder, member, pass), picture.Pixels(), picture.Width(),
                         picture.Height(), true);
}

}  // namespace

void CPrint::SaveBandSnapshot(int pass, int passUnits) {
    if (!m_pParam || m_pParam->IsMakeLog != 1) return;
    // Has to come before the switch, because Save reads this field while building the picture.
    m_nSnapshotUnits = passUnits;
    const int bitsPerDot = m_pTask ? m_pTask->m_nBitsPerDot : m_nBitsPerDot;
    // The grey and eight-colour pictures take the task's plane count as their channels, the others
    // the job's ColorNo. With 8 planes and a ColorNo of 4, W32Grey gets 8 and W32 gets 4.
    const int planes = m_pTask ? m_pTask->m_nPlanes : m_pParam->ColorNo;
    const int colours = m_pParam->ColorNo;
    switch (BandSnapshot::Choose(*m_pParam, bitsPerDot)) {
        case Member::W16:
            // At another output width this pass gets no picture; no other layout is tried instead.
            if (m_pParam->OutputBitWidth == 16) SaveBandSnapshot16(colours, pass);
            break;
        case Member::W24:
            SaveBandSnapshot24(colours, pass);
            break;
        case Member::W48:
            SaveBandSnapshot48(colours, pass);
            break;
        case Member::W64:
            SaveBandSnapshot64(colours, pass);
            break;
        case Member::W32Grey:
            SaveBandSnapshot32Grey(planes, pass);
            break;
        case Member::W32EightColor:
            SaveBandSnapshot32EightColor(planes, pass);
            break;
        case Member::W32Card2:
            SaveBandSnapshot32Card2(colours, pass);
            break;
        case Member::W32:
            // Only a 32-bit band is read as one.
            if (m_pParam->OutputBitWidth == 32) SaveBandSnapshot32(colours, pass);
            break;
    }
}

// These forwarders only fix the member. The IsMakeLog test is in SaveBandSnapshot, so a direct
// call skips it and uses the units stored last.
void CPrint::SaveBandSnapshot16(int channels, int pass) { Save(*this, Member::W16, channels, pass); }
void CPrint::SaveBandSnapshot24(int channels, int pass) { Save(*this, Member::W24, channels, pass); }
void CPrint::SaveBandSnapshot48(int channels, int pass) { Save(*this, Member::W48, channels, pass); }
void CPrint::SaveBandSnapshot32(int channels, int pass) { Save(*this, Member::W32, channels, pass); }
void CPrint::SaveBandSnapshot32Card2(int channels, int pass) { Save(*this, Member::W32Card2, channels, pass); }
void CPrint::SaveBandSnapshot32EightColor(int channels, int pass) {
    Save(*this, Member::W32EightColor, channels, pass);
}
void CPrint::SaveBandSnapshot32Grey(int channels, int pass) { Save(*this, Member::W32Grey, channels, pass); }
void CPrint::SaveBandSnapshot64(int channels, int pass) { Save(*this, Member::W64, channels, pass); }
