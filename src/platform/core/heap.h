// How the process's heap hands back memory, set once at the start.
#pragma once

namespace platform {

// Blocks of 2 MB and more (the 3D scene's pictures and depths from about three quarters of a
// 720-pixel window up, the interface's picture, a level's larger textures) each get a mapping of
// their own, given back to the system when freed. Left to itself, the C library raises that bar
// to the size of the first such block freed, and from then on keeps them in the heap, which holds
// on to the old ones: each change of the render scale would leave the peak a few megabytes higher.
// Smaller blocks, like the interface's vertices sent each frame, stay in the heap, where using them
// again costs no page faults. Does nothing where the C library has no such setting.
void settleHeapPolicy();

}  // namespace platform
