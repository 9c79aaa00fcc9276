// A cell as the accessibility bus shows it to a screen reader: what it reads
// of the cell's text. (Which of the cell's selections a reader is told of is
// heard through Orca itself, in the real-X tests.)
#include "cell/NewMaskEdit.h"

#include <QAccessible>
#include <QTest>

class TestCellText : public QObject
{
    Q_OBJECT

private slots:
    void textRead_data();
    void textRead();
};

void TestCellText::textRead_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("a digit") << "7" << false;
    QTest::newRow("a clue") << "4" << true;
    QTest::newRow("empty") << "" << false;
}

// A screen reader reads a field's text in runs of like attributes: the run at
// any offset is the whole text, so the digit is read; the rest answers as a
// plain edit's.
void TestCellText::textRead()
{
    QFETCH(QString, text);
    QFETCH(bool, readOnly);
    TNewMaskEdit cell;
    cell.setAccessibleName(QStringLiteral("Row 1, column 1"));
    cell.setText(text);
    cell.setReadOnly(readOnly);
    cell.show();
    QAccessibleInterface *bus = QAccessible::queryAccessibleInterface(&cell);
    QVERIFY(bus);
    QCOMPARE(bus->role(), QAccessible::EditableText);
    QCOMPARE(bus->text(QAccessible::Name), QStringLiteral("Row 1, column 1"));
    QCOMPARE(bus->text(QAccessible::Value), text);
    QCOMPARE(bool(bus->state().readOnly), readOnly);
    QCOMPARE(bool(bus->state().editable), !readOnly);
    QVERIFY(bus->editableTextInterface());
    QAccessibleTextInterface *read = bus->textInterface();
    QVERIFY(read);
    QCOMPARE(read->characterCount(), int(text.size()));
    for (int offset = 0; offset <= int(text.size()); ++offset) {
        int start = -1;
        int end = -1;
        QCOMPARE(read->attributes(offset, &start, &end), QString());
        QCOMPARE(start, 0);
        QCOMPARE(end, int(text.size()));
    }
    int start = -1;
    int end = -1;
    QCOMPARE(read->textAtOffset(0, QAccessible::LineBoundary, &start, &end), text);
    QCOMPARE(read->text(0, int(text.size())), text);
    cell.selectAll();
    QCOMPARE(read->selectionCount(), text.isEmpty() ? 0 : 1);
    if (!text.isEmpty()) {
        read->selection(0, &start, &end);
        QCOMPARE(start, 0);
        QCOMPARE(end, 1);
        QVERIFY(
            read->characterRect(0).intersects(QRect(cell.mapToGlobal(QPoint(0, 0)), cell.size())));
    }
}

QTEST_MAIN(TestCellText)
#include "test_cell_text.moc"
