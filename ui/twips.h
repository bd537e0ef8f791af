#pragma once

#include <QRect>
#include <QSize>

namespace quillmor {

// The windows are laid out in twips (1/1440 inch); at 96 dots per inch one
// device-independent pixel is 15 twips.
constexpr int Twips(int twips) { return twips / 15; }

constexpr QSize TwipsSize(int width, int height) { return QSize(Twips(width), Twips(height)); }

constexpr QRect TwipsRect(int left, int top, int width, int height) {
    return QRect(Twips(left), Twips(top), Twips(width), Twips(height));
}

}  // namespace quillmor
