// Stelmar_x64: the control program.

#include <QApplication>

#include "shell/CStelmarApp.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    return theApp.Run();
}
