// The job's transfer objects: one per colour channel, built by the print run
// once the head layout has been checked.

#include <memory>

#include "config/CGlobalParam.h"
#include "engine/CPrint.h"
#include "engine/PrintFrame.h"
#include "engine/PrintState.h"
#include "engine/TaskItem.h"
#include "engine/transfer/CKonicaTransfer.h"
#include "engine/transfer/CSpectroTransfer.h"
#include "engine/transfer/HeadLayoutCheck.h"
#include "platform/MessageBox.h"

void CPrint::InitTransfers(double arcRemainder) {
    CGlobalParam& p = *m_pParam;
    m_pTransfers.clear();
    const TransferForm form = TransferFormOf(p);
    const int channels = LayoutChannels(p, m_pTask->m_nPlanes);
    if (!CheckLayout()) return;
    for (int channel = 0; channel < channels; ++channel) {
        if (form == TransferForm::Konica)
            m_pTransfers.push_back(std::make_unique<CKonicaTransfer>());
        else
            m_pTransfers.push_back(std::make_unique<CSpectroTransfer>());
        m_pTransfers.back()->Init(this, m_pTask, m_pLoader, channel, m_bJobFlag != 0, arcRemainder);
    }
}

DriverJobReason CPrint::HeadLayoutRefusal() { return CheckJobHeadLayout(*m_pParam, m_pTask->m_nPlanes); }

bool CPrint::CheckLayout() {
    m_layoutReason = HeadLayoutRefusal();
    m_strLayoutError = m_layoutReason.Empty() ? std::string() : m_pFrame->ReasonText(m_layoutReason);
    return m_strLayoutError.empty();
}

std::string CPrint::StartRefusal() {
    // Asked once of a job: by its start, and again by Print, which then
    // finds the answer the start had.
    if (m_bStartAsked) return m_bStartRefused ? m_strLayoutError : std::string();
    m_bStartAsked = true;
    if (m_pFrame->IsDriverJobActive()) PrepareDriverJob();
    PreparePrint();
    if (const std::string why = Refusal(); !why.empty()) {
        const DriverJobReason reason = RefusalWords();
        return RefuseStart(reason.Empty() ? why : m_pFrame->ReasonText(reason), reason);
    }
    if (!CheckLayout()) return RefuseStart(m_strLayoutError, m_layoutReason);
    // The bands the run prints from are had before anything moves for it;
    // the engine has no words of its own for them.
    if (!BandsReady()) return RefuseStart({}, {});
    return {};
}

std::string CPrint::RefuseStart(const std::string& text, const DriverJobReason& reason) {
    m_bStartRefused = true;
    m_strLayoutError = text;
    m_startReason = reason;
    return text;
}

bool CPrint::BandsReady() {
    if (m_pTransfers.empty()) {
        // Their geometry without rows: the run makes them afresh.
        const bool geometryOnly = m_bGeometryOnly;
        m_bGeometryOnly = true;
        InitTransfers(0.0);
        m_bGeometryOnly = geometryOnly;
    }
    return AllocateBands();
}

int CPrint::GetWindowBits() {
    return m_pTransfers.empty() ? 0 : m_pTransfers.front()->GetWindowBits();
}

bool CPrint::AcceptLayout() {
    if (m_strLayoutError.empty()) return true;
    m_pFrame->ShowJobMessage(m_strLayoutError, platform::MB_OK | platform::MB_ICONERROR);
    EndUnstarted();
    return false;
}

bool CPrint::AcceptStart() {
    if (!m_bStartRefused) return true;
    if (!m_strLayoutError.empty()) m_pFrame->ShowJobMessage(m_strLayoutError, platform::MB_OK | platform::MB_ICONERROR);
    EndUnstarted();
    return false;
}
