// How a label's text is drawn: as large as fits its label, in a colour that reads on it.
#pragma once

#include <functional>

namespace corvale {

// The font height, from height down to minimumHeight, at which a text fits available pixels:
// widthAt measures the text at a height. Never below minimumHeight, even if it does not fit.
int FitTextHeight(int height, int minimumHeight, int available,
                  const std::function<int(int)>& widthAt);

enum class LabelInk { Black, White };

// Black on a light background, white on a dark one, by the background's luma (its channels
// from 0 to 255).
LabelInk ReadableInk(unsigned red, unsigned green, unsigned blue);

} // namespace corvale
