#include "platform/data_directory.h"
#include "platform/interval_timer.h"
#include "platform/process_list.h"
#include "platform/random_generator.h"
#include "ui/colours.h"
#include "ui/event_bell.h"
#include "ui/fonts.h"
#include "ui/form1.h"
#include "ui/form3.h"
#include "ui/link_opener.h"
#include "ui/toolkit_translation.h"

#include <QApplication>

using namespace cifernok;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("cifernok"));
    installFontSubstitutes();
    installToolkitTranslation();
    installDesignPalette();

    SystemTime time;
    RandomGenerator random = RandomGenerator::fromEntropy();
    ProcProcessList processes;
    const DataDirectory data = DataDirectory::standard();
    EventBell bell;

    Form3 startup(data, time, [&] {
        return std::make_unique<Form1>(
            DrillServices{time, random, processes, data, [&bell] { bell.ring(); }},
            desktopLinkOpeners());
    });
    startup.start();
    return QApplication::exec();
}
