#pragma once

// Makes every cell known to the accessibility bus by an interface of the
// program's own, which is a plain edit's in all but one answer: the run of
// text that shares the attributes at an offset is the cell's whole text.
// An edit's own interface gives an empty run there, and a screen reader that
// reads a field's text in runs of one language then read nothing of it, so
// entering a cell never said its digit. Once, before the first cell is shown.
void ExposeCellText();
