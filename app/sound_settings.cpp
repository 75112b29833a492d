/*
 * Keeps one set of sound choices for the running program and lets a modal dialog edit it in place.
 * The dialog's controls write straight into that shared object, so closing has nothing left to
 * apply and nothing to undo. sessionSoundSettings copies out speed, volume and whole ticks for the
 * core; the step tone flag is not among them and is read from sessionSoundChoice.
 */
#include "app/sound_settings.h"

#include "app/zoom.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace zorvel
{
namespace
{

struct Step {
    double value;
    const char *words;
};

// The sweep's length, slowest first: from kSlowestSpeed to kFastestSpeed of the core.
constexpr Step kSpeeds[] = {{0.25, "за 12 секунд"},
                            {0.5, "за 6 секунд"},
                            {1.0, "за 3 секунды"},
                            {2.0, "за 1,5 секунды"},
                            {4.0, "за 0,75 секунды"}};
constexpr Step kVolumes[] = {{1.0, "100 %"}, {0.75, "75 %"}, {0.5, "50 %"}, {0.25, "25 %"}};

// Checks only the two end values. The words beside each speed must be kept in step by hand: 3
// seconds divided by 0.25 gives 12, by 4 gives 0.75.
static_assert(kSpeeds[0].value == kSlowestSpeed && kSpeeds[4].value == kFastestSpeed);

// Each item carries its number as data, which the dialog reads back on a change. A chosen value
// that equals no step leaves the first item selected, as a combo box selects the first one added.
template <std::size_t N> QComboBox *stepBox(const Step (&steps)[N], double chosen, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    for (const Step &step : steps) {
        box->addItem(QString::fromUtf8(step.words), step.value);
        if (step.value == chosen) {
            box->setCurrentIndex(box->count() - 1);
        }
    }
    return box;
}

} // namespace

// Made with the defaults at the first call and alive until the program ends, so the reference may
// be kept.
SoundChoice &sessionSoundChoice()
{
    static SoundChoice choice;
    return choice;
}

SoundSettings sessionSoundSettings()
{
    const SoundChoice &choice = sessionSoundChoice();
    return SoundSettings{choice.speed, choice.volume, choice.wholeTicks};
}

void askSoundChoice(QWidget *parent)
{
    SoundChoice &choice = sessionSoundChoice();
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("SoundChoice"));
    dialog.setWindowTitle(QStringLiteral("Звук графика"));
    // A dialog is a window and does not take its parent's font by default, so the zoom is applied
    // once; the controls inherit the result.
    QFont font = dialog.font();
    font.setPointSizeF(font.pointSizeF() * sessionZoom());
    dialog.setFont(font);
    auto *speed = stepBox(kSpeeds, choice.speed, &dialog);
    speed->setObjectName(QStringLiteral("SoundSpeed"));
    auto *volume = stepBox(kVolumes, choice.volume, &dialog);
    volume->setObjectName(QStringLiteral("SoundVolume"));
    auto *steps = new QCheckBox(QStringLiteral("Тон на каждом шаге точки"), &dialog);
    steps->setObjectName(QStringLiteral("StepTones"));
    steps->setChecked(choice.stepTones);
    auto *ticks = new QCheckBox(QStringLiteral("Стук у каждого целого x"), &dialog);
    ticks->setObjectName(QStringLiteral("WholeTicks"));
    ticks->setChecked(choice.wholeTicks);
    // Connected after stepBox has selected the current step, so filling the box writes nothing
    // back.
    QObject::connect(speed, &QComboBox::currentIndexChanged, &dialog,
                     [speed, &choice] { choice.speed = speed->currentData().toDouble(); });
    QObject::connect(volume, &QComboBox::currentIndexChanged, &dialog,
                     [volume, &choice] { choice.volume = volume->currentData().toDouble(); });
    QObject::connect(steps, &QCheckBox::toggled, &dialog,
                     [&choice](bool on) { choice.stepTones = on; });
    QObject::connect(ticks, &QCheckBox::toggled, &dialog,
                     [&choice](bool on) { choice.wholeTicks = on; });

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Весь рисунок звучит:"), speed);
    form->addRow(QStringLiteral("Громкость:"), volume);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Закрыть"));
    // The Close button has the reject role, so it arrives here. Rejecting only ends exec(); the
    // choices already made stay.
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addLayout(form);
    layout->addWidget(steps);
    layout->addWidget(ticks);
    layout->addWidget(buttons);
    dialog.exec();
}

} // namespace zorvel
