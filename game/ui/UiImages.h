// Small helpers the screens share for their pictures.
#pragma once

#include <string>

namespace eng {
class Image;
}

namespace game {

// Puts the named picture on the image (none for an unknown name: a plain rectangle).
void SetImageSprite(eng::Image* image, const std::string& sprite);
// Sizes the image's rectangle to its picture's pixels; nothing without a picture.
void SetImageNativeSize(eng::Image* image);

}  // namespace game
