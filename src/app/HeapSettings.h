#pragma once
// The memory manager's settings for the whole run, made once when the program starts, before Qt.
//
// The component library's memory manager keeps the blocks that a program frees and hands them out
// again, so a frame that allocates and frees picture-sized blocks every time pays for the blocks
// once. The C library's allocator would map every block past 128 KiB afresh and return it to the
// system at its release; each frame would then fault in and clear every page of its blocks again,
// a cost of the stand-in that grows with the picture and that no method of the program asks for.
//
// The heap also grows once, at the start, by room for the largest pictures, and the system is
// asked to back that room with large pages where it has them: picture memory walked through on
// small pages costs a walk of the page tables for every 4 KiB once a frame's pages outnumber the
// processor's address cache, from about 640x480 on.
//
// Under a limit on the address space (ulimit -v) the growth must leave room for the rest of the
// start: Qt maps its plugins and starts threads after it, and a thread that cannot get its stack
// leaves Qt waiting for it for ever. So the heap grows only by what leaves that room free.
#include <cstddef>
#include <optional>

void KeepFreedBlocksForReuse();

// How far the heap grows at the start when the address space has `unused` bytes left below its
// limit; no value for no limit.
std::size_t HeapReserveWithin(std::optional<std::size_t> unused);
