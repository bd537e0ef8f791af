#include <QApplication>

#include "ui/shell.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    return quillmor::Shell::Run();
}
