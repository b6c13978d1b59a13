// The components of engine/audio that content files may name.
#pragma once

namespace eng {
class ComponentRegistry;
void RegisterAudioComponents(ComponentRegistry& registry);
}  // namespace eng
