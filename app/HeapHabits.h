#pragma once
// How the C library's allocator is asked to behave for this program, set once at the start of
// main() before any thread runs.
namespace app {

/// Blocks of kOwnMappingBytes and more (pictures' pixels, their stretched copies, the renderer's
/// scratch surfaces) each get a mapping of their own, so a freed one goes back to the system at
/// once. Left to itself, glibc raises that cut-off to the size of each large block freed (up to
/// 32 MB), after which pictures land in the heap and stay resident once freed: the level's
/// background let go after it was stretched (ScaledTextures) stayed in memory that way: a
/// windowed level holds 38.2 MB with this, 41.9 MB without (the peak, reached while the copy is
/// made, is the same). Where the library has no such setting (not glibc: the phone's allocator
/// gives large blocks back already), nothing.
void giveLargeBlocksBack();

/// Every thread allocates from the one heap. Left to itself glibc gives each thread that
/// allocates a heap of its own (the picture decoders, the sound makers), and what a thread
/// frees there stays resident for nobody else once it has finished: a windowed level held
/// 0.4-0.7 MB of such heaps. The threads allocate little and seldom (large blocks have mappings
/// of their own), so sharing one costs no measurable time. Where the library has no such
/// setting, nothing.
void shareOneHeap();

/// 256 KB: a 256x256 picture; smaller blocks come and go too often to map each alone.
inline constexpr int kOwnMappingBytes = 256 * 1024;

}  // namespace app
