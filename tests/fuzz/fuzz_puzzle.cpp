// libFuzzer target for the puzzle readers: any bytes give either 81 cells that
// write back to the same 81 bytes, or a reason, and never a crash; read as text
// (every form, markup too) and as the clipboard's HTML, either a puzzle whose
// one line, the player's digits with it, reads back as the same puzzle, or a
// reason.
#include "files/PuzzleCodec.h"
#include "files/PuzzleMarkup.h"
#include "files/PuzzleText.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString decoded = QString::fromUtf8(bytes);
    for (const Read<FoundPuzzle> &text : {ReadPuzzleText(decoded), ReadPuzzleHtml(decoded)}) {
        // A reading has a reason exactly when it is no puzzle.
        if (text.ok() != text.error.isEmpty())
            std::abort();
        if (!text.ok())
            continue;
        const PuzzleLine line = WriteProgressLine(text.value->cells);
        const Read<FoundPuzzle> again = ReadPuzzleText(line.line);
        if (!line.ok() || !again.ok() || again.value->cells != text.value->cells ||
            again.value->puzzles != 1)
            std::abort();
    }

    const Read<BoardState> puzzle = DecodePuzzle(bytes);
    if (puzzle.ok() != puzzle.error.isEmpty())
        std::abort();

    const QByteArrayView first = bytes.first(std::min<qsizetype>(bytes.size(), CellCount));
    const bool whole = first.size() == CellCount && !first.contains('\0');
    if (puzzle.ok() != whole)
        std::abort();
    if (!whole)
        return 0;

    const BoardState &cells = *puzzle.value;
    if (EncodeBoard(cells, true) != first)
        std::abort();
    const QByteArray skeleton = EncodeBoard(cells, false);
    for (qsizetype index = 0; index < CellCount; ++index) {
        const CellState &cell = cells[std::size_t(index)];
        if (cell.text.size() > 1 || (cell.text.isEmpty() != (first[index] == '0')))
            std::abort();
        if (skeleton[index] != (cell.enabled ? '0' : first[index]))
            std::abort();
    }
    return 0;
}
