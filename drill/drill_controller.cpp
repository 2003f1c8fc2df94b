#include "drill_controller.h"

#include "engine/exercise_sheet.h"
#include "platform/interval_timer.h"
#include "platform/random_generator.h"

namespace cifernok {
namespace {

struct TimerSetting
{
    int interval;
    bool enabled;
};

// In the order of DrillController::Timer.
constexpr std::array<TimerSetting, 6> kTimerSettings{{
    {250, true},
    {250, true},
    {200, false},
    {4000, false},
    {10000, false},
    {1000, true},
}};

} // namespace

DrillController::DrillController(DrillServices services)
    : m_services(std::move(services))
{
    for (std::size_t i = 0; i < m_timers.size(); ++i) {
        m_timers[i] = m_services.time.createTimer();
        m_timers[i]->setInterval(kTimerSettings[i].interval);
        m_timers[i]->setEnabled(kTimerSettings[i].enabled);
    }
}

DrillController::~DrillController() = default;

void DrillController::load()
{
    m_drill.stage = Stage::Addition;
    m_drill.sign = layOutSheet(Stage::Addition, m_view.sheet, m_services.time, m_services.random);
    notify();
}

void DrillController::answerEdited(int row, const QString& text)
{
    if (row >= 0 && row < kSheetRows)
        m_view.sheet.rows[static_cast<std::size_t>(row)].answer = text;
}

void DrillController::fillIn()
{
    fillInAnswers(m_view.sheet, m_drill.sign);
    notify();
}

const IntervalTimer& DrillController::timer(Timer which) const
{
    return timerOf(which);
}

IntervalTimer& DrillController::timerOf(Timer which) const
{
    return *m_timers[static_cast<std::size_t>(which)];
}

void DrillController::notify()
{
    if (changed)
        changed();
}

} // namespace cifernok
