// libFuzzer target for the puzzle reader's decoding: any bytes give either 81
// cells that write back to the same 81 bytes, or a reason, and never a crash.
#include "files/PuzzleCodec.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const DecodedPuzzle puzzle = DecodePuzzle(bytes);

    const QByteArrayView first = bytes.first(std::min<qsizetype>(bytes.size(), CellCount));
    const bool whole = first.size() == CellCount && !first.contains('\0');
    if (puzzle.ok() != whole)
        std::abort();
    if (!whole)
        return 0;

    if (EncodeBoard(puzzle.cells, true) != first)
        std::abort();
    const QByteArray skeleton = EncodeBoard(puzzle.cells, false);
    for (qsizetype index = 0; index < CellCount; ++index) {
        const CellState &cell = puzzle.cells[std::size_t(index)];
        if (cell.text.size() > 1 || (cell.text.isEmpty() != (first[index] == '0')))
            std::abort();
        if (skeleton[index] != (cell.enabled ? '0' : first[index]))
            std::abort();
    }
    return 0;
}
