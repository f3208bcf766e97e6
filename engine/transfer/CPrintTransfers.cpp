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
    if (m_bStartAsked) return m_strLayoutError;
    m_bStartAsked = true;
    if (m_pFrame->IsDriverJobActive()) PrepareDriverJob();
    PreparePrint();
    if (const std::string why = Refusal(); !why.empty()) {
        const DriverJobReason reason = RefusalWords();
        m_strLayoutError = reason.Empty() ? why : m_pFrame->ReasonText(reason);
        return m_strLayoutError;
    }
    CheckLayout();
    return m_strLayoutError;
}

int CPrint::GetWindowBits() {
    return m_pTransfers.empty() ? 0 : m_pTransfers.front()->GetWindowBits();
}

bool CPrint::AcceptLayout() {
    if (m_strLayoutError.empty()) return true;
    m_pFrame->ShowJobMessage(m_strLayoutError, platform::MB_OK | platform::MB_ICONERROR);
    // The job never started: the machine is ready for the next one.
    g_printState = kPrintStopped;
    m_pFrame->SetMachineState(PrintFrame::kReady);
    m_pFrame->SetPrinterState(PrintFrame::kTextReady);
    return false;
}
