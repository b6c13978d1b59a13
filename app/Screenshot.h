// Screenshot: writes the current frame to a PNG once it has been drawn.
#pragma once

#include <functional>
#include <string>

namespace app {

// Asks the renderer for this frame's pixels; at the end of the frame they are written to
// path and done(ok) is called (ok is false without a GPU or when the file cannot be written).
void CaptureScreenshot(const std::string& path, std::function<void(bool ok)> done);

}  // namespace app
