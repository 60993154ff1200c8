// How the process's heap hands back memory.
#pragma once

namespace platform {

// Set once at the start. Blocks of 2 MB and more (the 3D scene's pictures and depths from about
// three quarters of a 720-pixel window up, the interface's picture, a level's larger textures)
// each get a mapping of their own, given back to the system when freed. Left to itself, the C
// library raises that bar to the size of the first such block freed, and from then on keeps them
// in the heap, which holds on to the old ones. Smaller blocks, like the interface's vertices sent
// each frame, stay in the heap, where using them again costs no page faults. True where the C
// library took the setting; false where it has none.
bool settleHeapPolicy();

// Gives the system back the heap's free pages, wherever in the heap they lie: after a large
// change (pictures made again at another size) whose freed smaller blocks would otherwise stay
// resident. Takes a moment; not for every frame. Does nothing where the C library cannot.
void returnFreedMemory();

}  // namespace platform
