#pragma once

// How the curve's sound is played, kept for the session (as the zoom is): how long the sweep of
// the picture lasts, its volume, whether each step of the walking point sounds its tone and
// whether a faint tick marks each whole x. «Настройка звука…» sets them in a small dialog whose
// choices take effect as they are made.

#include "plotters/curve_sound.h"

class QWidget;

namespace zorvel
{

struct SoundChoice {
    double speed = 1.0;  // kSweepSeconds / speed seconds for the sweep
    double volume = 1.0; // of full scale
    bool stepTones = true;
    bool wholeTicks = false;
};

SoundChoice &sessionSoundChoice();

// The core's settings of the session's choice.
SoundSettings sessionSoundSettings();

// The dialog «Звук графика» over `parent`, modal; returns once it is closed.
void askSoundChoice(QWidget *parent);

} // namespace zorvel
