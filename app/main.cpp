#include "platform/data_directory.h"
#include "platform/interval_timer.h"
#include "platform/process_list.h"
#include "platform/random_generator.h"
#include "ui/fonts.h"
#include "ui/form1.h"

#include <QApplication>

using namespace cifernok;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("cifernok"));
    installFontSubstitutes();

    SystemTime time;
    RandomGenerator random = RandomGenerator::fromEntropy();
    ProcProcessList processes;

    Form1 window(DrillServices{time, random, processes, DataDirectory::standard(),
                               [] { QApplication::beep(); }},
                 desktopLinkOpeners());
    window.load();
    window.show();
    return QApplication::exec();
}
