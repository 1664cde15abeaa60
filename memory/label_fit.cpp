#include "memory/label_fit.h"

namespace corvale {

int FitTextHeight(int height, int minimumHeight, int available,
                  const std::function<int(int)>& widthAt) {
    int fitted = height;
    int width = widthAt(fitted);
    if (width <= available || fitted <= minimumHeight)
        return fitted;
    // Width grows about in step with height: the first guess is close, then a step at a time.
    fitted = static_cast<int>(static_cast<long long>(fitted) * available / width);
    if (fitted < minimumHeight)
        fitted = minimumHeight;
    if (fitted > height - 1)
        fitted = height - 1;
    while (fitted > minimumHeight && widthAt(fitted) > available)
        --fitted;
    while (fitted + 1 < height && widthAt(fitted + 1) <= available)
        ++fitted;
    return fitted;
}

LabelInk ReadableInk(unsigned red, unsigned green, unsigned blue) {
    const unsigned luma = (red * 299 + green * 587 + blue * 114) / 1000;
    return luma >= 128 ? LabelInk::Black : LabelInk::White;
}

} // namespace corvale
