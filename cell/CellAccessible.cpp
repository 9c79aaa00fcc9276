/*
 * Gives each TNewMaskEdit cell an accessibility interface that answers as a plain editable text
 * field, with text, selection, caret and edit calls forwarded to the cell's own line-edit calls.
 * Its one answer of its own is attributes, which reports the whole text as a single run. A factory
 * hands such an interface out only for cells, and ExposeCellText installs that factory once.
 */
#include "cell/CellAccessible.h"

#include "cell/NewMaskEdit.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>

namespace
{

class CellInterface : public QAccessibleWidget,
                      public QAccessibleTextInterface,
                      public QAccessibleEditableTextInterface
{
public:
    explicit CellInterface(TNewMaskEdit *cell) : QAccessibleWidget(cell, QAccessible::EditableText)
    {
    }

    // The two text interfaces are this same object seen through its other bases; every other type
    // goes to the widget's answer.
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        // An empty cell has no value of its own, so the widget's default answer stands.
        if (kind == QAccessible::Value && !cell()->text().isEmpty())
            return cell()->text();
        return QAccessibleWidget::text(kind);
    }

    void setText(QAccessible::Text kind, const QString &text) override
    {
        if (kind == QAccessible::Value)
            cell()->setText(text);
        else
            QAccessibleWidget::setText(kind, text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        // A cell is either read-only or editable, never both, and its text is selectable in either
        // case.
        if (cell()->isReadOnly())
            state.readOnly = true;
        else
            state.editable = true;
        state.selectableText = true;
        return state;
    }

    // Text.
    void selection(int index, int *start, int *end) const override
    {
        *start = *end = 0;
        // A cell has at most one selection, index 0; any other index, or no selection, reports the
        // empty span 0 to 0.
        if (index != 0 || !cell()->hasSelectedText())
            return;
        *start = cell()->selectionStart();
        *end = *start + cell()->selectionLength();
    }
    int selectionCount() const override { return cell()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override
    {
        if (index == 0)
            cell()->deselect();
    }
    void setSelection(int index, int start, int end) override
    {
        if (index == 0)
            cell()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return cell()->cursorPosition(); }
    void setCursorPosition(int position) override { cell()->setCursorPosition(position); }
    QString text(int start, int end) const override
    {
        // A reversed span gives an empty string, and mid clamps a span that runs past the end.
        return start > end ? QString() : cell()->text().mid(start, end - start);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int *start,
                             int *end) const override
    {
        // The base's boundary search does the work over this interface's own text; only the
        // caret's -2 is first swapped for the real position.
        return QAccessibleTextInterface::textBeforeOffset(atCaret(offset), boundary, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int *start,
                            int *end) const override
    {
        return QAccessibleTextInterface::textAfterOffset(atCaret(offset), boundary, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int *start,
                         int *end) const override
    {
        return QAccessibleTextInterface::textAtOffset(atCaret(offset), boundary, start, end);
    }
    int characterCount() const override { return int(cell()->text().size()); }

    // Where a character is drawn, on the screen: the text stands centred in
    // the cell.
    QRect characterRect(int offset) const override
    {
        // Example: a content area starting at x 2 and 30 wide, and text "5" 10 pixels wide: left
        // is 2 + (30 - 10) / 2 + 0 = 12. The box is centred the same way vertically, then mapped
        // to screen coordinates.
        const QString all = cell()->text();
        // Offsets outside the text give an empty rectangle.
        if (offset < 0 || offset >= all.size())
            return {};
        const QFontMetrics metrics(cell()->font());
        const QRect area = cell()->contentsRect();
        const int left = area.left() + (area.width() - metrics.horizontalAdvance(all)) / 2 +
                         metrics.horizontalAdvance(all.left(offset));
        const QRect drawn(left, area.top() + (area.height() - metrics.height()) / 2,
                          metrics.horizontalAdvance(all.mid(offset, 1)), metrics.height());
        return QRect(cell()->mapToGlobal(drawn.topLeft()), drawn.size());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        // The screen point is brought into the cell's coordinates, where the edit's own layout
        // picks the caret position.
        return cell()->cursorPositionAt(cell()->mapFromGlobal(point));
    }
    void scrollToSubstring(int, int) override {}

    // The cell's text has no attributes of its own: one run, the whole text.
    QString attributes(int, int *start, int *end) const override
    {
        *start = 0;
        *end = characterCount();
        return QString();
    }

    // Editable text.
    void deleteText(int start, int end) override
    {
        // Each edit works on a copy of the text and sets the result back whole through setText.
        cell()->setText(cell()->text().remove(start, end - start));
    }
    void insertText(int offset, const QString &text) override
    {
        cell()->setText(cell()->text().insert(offset, text));
    }
    void replaceText(int start, int end, const QString &text) override
    {
        cell()->setText(cell()->text().replace(start, end - start, text));
    }

private:
    TNewMaskEdit *cell() const { return static_cast<TNewMaskEdit *>(widget()); }
    // -2 names the caret's offset.
    int atCaret(int offset) const { return offset == -2 ? cursorPosition() : offset; }
};

QAccessibleInterface *CellInterfaceFor(const QString &, QObject *object)
{
    auto *cell = qobject_cast<TNewMaskEdit *>(object);
    // Returning null for any other object leaves that object to Qt's other factories and its
    // default interface.
    return cell ? new CellInterface(cell) : nullptr;
}

} // namespace

void ExposeCellText()
{
    // A function-local static runs its initialiser once, so all the cells that call this install a
    // single factory between them.
    static const bool installed = [] {
        QAccessible::installFactory(CellInterfaceFor);
        return true;
    }();
    Q_UNUSED(installed);
}
