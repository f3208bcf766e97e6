/*
 * Gives a job its white print style and row mode, both 0 while m_bJobFlag is set.
 */
#include "engine/JobWhiteChoice.h"

#include "config/CGlobalParam.h"
#include "engine/CPrint.h"

int JobWhiteChoice::Style(const CPrint& job) {
    return job.m_bJobFlag != 0 ? 0 : job.m_pParam->WhiteHeadPrintStyle;
}

int JobWhiteChoice::RowMode(const CPrint& job) {
    return job.m_bJobFlag != 0 ? 0 : job.m_pParam->WhiteRowMode;
}
