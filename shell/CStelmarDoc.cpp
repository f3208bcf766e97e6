#include "shell/CStelmarDoc.h"

CStelmarDoc::CStelmarDoc(QObject* parent) : QObject(parent) {}

void CStelmarDoc::SetMainTankInkLevels(const InkLevels& levels) {
    m_mainLevels = levels;
    emit InkLevelsChanged();
}

void CStelmarDoc::SetSubTankInkLevels(const InkLevels& levels) {
    m_subLevels = levels;
    emit InkLevelsChanged();
}
