#include "shell/CStelmarView.h"

CStelmarView::CStelmarView(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    setMinimumSize(200, 150);
}
