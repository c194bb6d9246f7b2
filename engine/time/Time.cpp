#include "engine/time/Time.h"

#include <algorithm>

namespace eng {

void Time::advance(double realSeconds) {
    if (realSeconds < 0.0) realSeconds = 0.0;
    realDelta_ = static_cast<float>(std::min<double>(realSeconds, kMaxDelta));
    delta_ = realDelta_ * timeScale_;
    time_ += delta_;
    realtime_ += realDelta_;
    ++frame_;

    // The running mean is taken of the real frame times and scaled afterwards, so a time scale
    // of 0 (a tutorial hint) stills every smoothed motion in the very frame it is set, instead
    // of letting it drift on for the length of the history.
    history_[static_cast<size_t>(historyNext_)] = realDelta_;
    historyNext_ = (historyNext_ + 1) % kSmoothFrames;
    historyCount_ = std::min(historyCount_ + 1, kSmoothFrames);
    double sum = 0.0;
    for (int i = 0; i < historyCount_; ++i) sum += history_[static_cast<size_t>(i)];
    smooth_ = static_cast<float>(sum / historyCount_) * timeScale_;
}

}  // namespace eng
