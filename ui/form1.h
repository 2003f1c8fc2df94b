#pragma once

#include "engine/exercise_sheet.h"

#include <QWidget>
#include <array>

class QLabel;
class QLineEdit;

namespace cifernok {

// The main window: the ten rows of the current sheet.
class Form1 : public QWidget
{
public:
    explicit Form1(QWidget* parent = nullptr);

    void showSheet(const ExerciseSheet& sheet);

private:
    struct RowControls
    {
        QLabel* first = nullptr;
        QLabel* sign = nullptr;
        QLabel* second = nullptr;
        QLabel* equals = nullptr;
        QLineEdit* answer = nullptr;
    };
    std::array<RowControls, kSheetRows> m_rows;
};

} // namespace cifernok
