// Whether the machine shows a graphics card: without one, every OpenGL driver draws on the
// processor, and loading one to ask would cost more than the whole rest of start-up.
#pragma once

// A graphics card shows itself as a render node of the kernel's DRM or as NVIDIA's own device.
bool graphics_device();
