#include "engine/exercise_sheet.h"
#include "platform/interval_timer.h"
#include "platform/random_generator.h"
#include "ui/form1.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("cifernok"));

    cifernok::SystemTime time;
    cifernok::RandomGenerator random = cifernok::RandomGenerator::fromEntropy();
    cifernok::ExerciseSheet sheet;
    layOutSheet(cifernok::Stage::Addition, sheet, time, random);

    cifernok::Form1 window;
    window.showSheet(sheet);
    window.show();
    return QApplication::exec();
}
