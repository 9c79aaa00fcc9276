// The order in which keys reach the board, without a window: a row of cells
// that answer keys as the board's cells do, fed the player's presses and
// releases in the order the window system hands them over, with the program
// catching up (handling the keys its answers posted) only where the script
// says so.
#include "cell/KeyOrder.h"

#include <QTest>

#include <algorithm>
#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace
{

// One event of a script: "4" presses the 4 key, "^4" releases it; "S" is
// Shift, "_" the space bar, "a" a letter, ">" the right arrow (which moves the
// keyboard on at its press and is not answered); "|" lets the program handle
// every key its answers have posted so far.
struct Row {
    std::vector<std::string> cells;
    int focus = 0;
};

class Board
{
public:
    Row play(const std::string &script)
    {
        std::size_t at = 0;
        while (at < script.size()) {
            if (script[at] == ' ') {
                ++at;
                continue;
            }
            if (script[at] == '|') {
                catchUp();
                ++at;
                continue;
            }
            const bool release = script[at] == '^';
            if (release)
                ++at;
            const char key = script[at++];
            const KeyStroke stroke{release ? KeyStroke::Release : KeyStroke::Press, unsigned(key),
                                   key == 'S', false};
            if (order_.offer(stroke, true, stroke))
                deliver(stroke);
        }
        catchUp();
        return {cells_, focus_};
    }

private:
    static bool IsDigit(char key) { return key >= '1' && key <= '9'; }

    std::string &focused() { return cells_[std::size_t(focus_)]; }

    void moveOn()
    {
        ++focus_;
        pressedHere_.clear(); // a cell forgets its keys as it loses the focus
    }

    // What a cell does with a key: types a press, answers the release of a
    // key pressed in it: a digit or a space is checked (cut to its first
    // character), and the keys it posts follow; any other character is taken
    // back at once to what the cell held before its press, and nothing is
    // posted, though the answer is still on its way.
    void deliver(const KeyStroke &stroke)
    {
        const char key = char(stroke.id);
        if (stroke.kind == KeyStroke::Press) {
            if (stroke.modifier)
                return;
            if (key == '>') {
                moveOn();
                return;
            }
            pressedHere_.emplace_back(key, focused());
            focused() += key == '_' ? ' ' : key;
            order_.pressTaken(stroke.id);
            return;
        }
        const auto pressed = std::find_if(pressedHere_.begin(), pressedHere_.end(),
                                          [key](const auto &entry) { return entry.first == key; });
        if (pressed == pressedHere_.end())
            return;
        if (IsDigit(key) || key == '_')
            focused().resize(std::min<std::size_t>(focused().size(), 1));
        else
            focused() = pressed->second;
        pressedHere_.erase(pressed);
        posted_.push_back(key);
        order_.answerPosted();
    }

    // The posted keys: Tab after a digit, Backspace and Tab after a space,
    // nothing after anything else. Then the keys that waited for them.
    void catchUp()
    {
        while (!posted_.empty()) {
            const char answered = posted_.front();
            posted_.pop_front();
            if (IsDigit(answered)) {
                moveOn();
            } else if (answered == '_') {
                focused().clear();
                moveOn();
            }
            order_.answerHandled();
            while (const std::optional<KeyStroke> next = order_.next())
                deliver(*next);
        }
    }

    KeyOrder<KeyStroke> order_;
    std::vector<std::string> cells_ = std::vector<std::string>(6);
    int focus_ = 0;
    // The keys pressed in the focused cell, each with the cell's text before it.
    std::vector<std::pair<char, std::string>> pressedHere_;
    std::deque<char> posted_;
};

} // namespace

class TestKeyOrder : public QObject
{
    Q_OBJECT

private slots:
    void typing_data();
    void typing();
};

void TestKeyOrder::typing_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("cells"); // the six cells' texts, '.' for empty
    QTest::addColumn<int>("focus");

    QTest::newRow("one key at a time") << "4 ^4 | 6 ^6 |"
                                       << "46...." << 2;
    QTest::newRow("pressed before the last release") << "4 6 ^4 ^6"
                                                     << "46...." << 2;
    QTest::newRow("released in the other order") << "4 6 ^6 ^4"
                                                 << "46...." << 2;
    QTest::newRow("pressed before the answer is handled") << "4 ^4 6 ^6"
                                                          << "46...." << 2;
    QTest::newRow("three rolled over") << "1 2 ^1 3 ^2 ^3"
                                       << "123..." << 3;
    QTest::newRow("a burst, each pressed before the last is up") << "5 3 ^5 4 ^3 6 ^4 7 ^6 ^7"
                                                                 << "53467." << 5;
    QTest::newRow("auto-repeat of the held key") << "5 5 5 ^5 6 ^6"
                                                 << "56...." << 2;
    QTest::newRow("auto-repeat while another waits") << "5 6 6 6 ^5 ^6"
                                                     << "56...." << 2;
    QTest::newRow("Shift held across digits") << "S 1 2 ^1 ^2 ^S"
                                              << "12...." << 2;
    QTest::newRow("a space while a digit is held clears the next cell") << "4 _ ^4 ^_ 7 ^7"
                                                                        << "4.7..." << 3;
    QTest::newRow("a letter while a digit is held is taken back there") << "4 a ^4 ^a 7 ^7"
                                                                        << "47...." << 2;
    QTest::newRow("a letter typed at once into a digit's next cell") << "4 ^4 a ^a 7 ^7"
                                                                     << "47...." << 2;
    QTest::newRow("a letter held while the next digit waits") << "a 4 ^a ^4"
                                                              << "4....." << 1;
    QTest::newRow("an arrow while a digit is held moves from the next cell") << "4 > ^4 ^> 7 ^7"
                                                                             << "4.7..." << 3;
    QTest::newRow("an arrow before the digit's Tab is handled") << "4 ^4 > ^> 7 ^7"
                                                                << "4.7..." << 3;
    QTest::newRow("an arrow held, repeating behind a digit") << "4 > > > ^4 ^> 7 ^7"
                                                             << "4...7." << 5;
    QTest::newRow("a release that comes late") << "4 ^4 | 6 | ^6"
                                               << "46...." << 2;
}

void TestKeyOrder::typing()
{
    QFETCH(QString, script);
    QFETCH(QString, cells);
    QFETCH(int, focus);
    Board board;
    const Row row = board.play(script.toStdString());
    QString shown;
    for (const std::string &cell : row.cells)
        shown += cell.empty() ? QStringLiteral(".") : QString::fromStdString(cell);
    QCOMPARE(shown, cells);
    QCOMPARE(row.focus, focus);
}

QTEST_APPLESS_MAIN(TestKeyOrder)
#include "test_key_order.moc"
