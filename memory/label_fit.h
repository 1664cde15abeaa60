// How large a label's text may be drawn to fit its label.
#pragma once

#include <functional>

namespace corvale {

// The font height, from height down to minimumHeight, at which a text fits available pixels:
// widthAt measures the text at a height. Never below minimumHeight, even if it does not fit.
int FitTextHeight(int height, int minimumHeight, int available,
                  const std::function<int(int)>& widthAt);

} // namespace corvale
