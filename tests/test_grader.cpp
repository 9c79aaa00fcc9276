// The grader without a window: the levels' bands and words, puzzles that each
// need one technique at the top of their solve, the early stop, and every line
// of the rated test puzzles graded to the level of its rating.
#include "grader/Grader.h"

#include <QFile>
#include <QTest>

namespace
{

Clues CluesOf(QByteArrayView line)
{
    Clues clues{};
    for (qsizetype index = 0; index < CellCount && index < line.size(); ++index) {
        const char c = line[index];
        clues[std::size_t(index)] = c >= '1' && c <= '9' ? std::uint8_t(c - '0') : 0;
    }
    return clues;
}

// The level of a rating in tenths on the rated file's scale, by the bands as
// they are published (written out here, not taken from LevelOf).
Level BandOf(int tenths)
{
    if (tenths <= 15)
        return Level::Easy;
    if (tenths <= 25)
        return Level::Medium;
    if (tenths <= 44)
        return Level::Hard;
    if (tenths <= 64)
        return Level::VeryHard;
    return Level::Fiendish;
}

} // namespace

Q_DECLARE_METATYPE(Level)

class TestGrader : public QObject
{
    Q_OBJECT
private slots:
    void bands_data();
    void bands();
    void words();
    void oneTechnique_data();
    void oneTechnique();
    void stopsEarly_data();
    void stopsEarly();
    void everyRatedLine();
};

void TestGrader::bands_data()
{
    QTest::addColumn<int>("tenths");
    QTest::addColumn<bool>("finished");
    QTest::addColumn<Level>("level");
    QTest::newRow("full board") << 0 << true << Level::Easy;
    QTest::newRow("1.5") << 15 << true << Level::Easy;
    QTest::newRow("1.6") << 16 << true << Level::Medium;
    QTest::newRow("2.5") << 25 << true << Level::Medium;
    QTest::newRow("2.6") << 26 << true << Level::Hard;
    QTest::newRow("4.4") << 44 << true << Level::Hard;
    QTest::newRow("4.5") << 45 << true << Level::VeryHard;
    QTest::newRow("6.4") << 64 << true << Level::VeryHard;
    QTest::newRow("6.5") << 65 << true << Level::Fiendish;
    QTest::newRow("unfinished after 3.0") << 30 << false << Level::Fiendish;
}

void TestGrader::bands()
{
    QFETCH(int, tenths);
    QFETCH(bool, finished);
    QFETCH(Level, level);
    QCOMPARE(LevelOf(Rating{tenths, finished}), level);
}

void TestGrader::words()
{
    struct Row {
        Level level;
        const char *word;
        const char *name;
    };
    const Row rows[] = {
        {Level::Easy, "easy", "Easy"},
        {Level::Medium, "medium", "Medium"},
        {Level::Hard, "hard", "Hard"},
        {Level::VeryHard, "very-hard", "Very Hard"},
        {Level::Fiendish, "fiendish", "Fiendish"},
    };
    for (const Row &row : rows) {
        QCOMPARE(LevelWord(row.level), std::string_view(row.word));
        QCOMPARE(LevelName(row.level), std::string_view(row.name));
        QCOMPARE(LevelFromWord(row.word), std::optional<Level>(row.level));
    }
    for (const char *wrong : {"", "Hard", "very hard", "veryhard", "hard ", "expert"})
        QVERIFY2(!LevelFromWord(wrong).has_value(), wrong);
}

// Each puzzle's hardest step, by the rated file's rating where the puzzle
// comes from it; the pattern named was found by hand on the board the solve
// reaches when everything cheaper is spent (rows and columns from 1).
void TestGrader::oneTechnique_data()
{
    QTest::addColumn<QByteArray>("clues");
    QTest::addColumn<int>("tenths");
    QTest::addColumn<bool>("finished");
    QTest::newRow("full board")
        << QByteArray(
               "147928356293561847865734192918256473472193685536487219751342968624879531389615724")
        << 0 << true;
    QTest::newRow("one open cell, the last of its row")
        << QByteArray(
               ".47928356293561847865734192918256473472193685536487219751342968624879531389615724")
        << 10 << true;
    QTest::newRow("hidden singles in squares")
        << QByteArray(
               ".......42...4..513.....6..9..12.........49.7..2.....61.6...3....495.1....3.....25")
        << 12 << true;
    QTest::newRow("hidden singles in rows and columns")
        << QByteArray(
               "....39.8.89...1.6...58..1..51....3..7...4...9..9....75..7..59...3.6...52.5.47....")
        << 15 << true;
    QTest::newRow("direct pointing")
        << QByteArray(
               "7.....3.959....781...4........98..1.86.1........75..3....6.....65....1733.....5.2")
        << 17 << true;
    QTest::newRow("direct hidden pair")
        << QByteArray(
               "5..62.1.8....9..3..123..65...8..32...2..1.4.......856..43......85.......1...6....")
        << 20 << true;
    QTest::newRow("naked single")
        << QByteArray(
               ".....7.3.13...6.25......46..8...1....746.319....9...7..46......35.2...46.9.5.....")
        << 23 << true;
    // 4 of the top-left square lies in its second row: not in r2c4-r2c6, and
    // no square is left one place for a 4.
    QTest::newRow("pointing")
        << QByteArray(
               ".9......3..6....58..351.6.......38...126.843...41.......5.892..17....3..2......4.")
        << 26 << true;
    // 1 in rows 1 and 9 lies in columns 5 and 9: not in r2c5, r7c5, r8c5,
    // r2c9 (a Swordfish takes the same, dearer).
    QTest::newRow("X-Wing")
        << QByteArray(
               ".476.5.2.......7..1....3..6..13.9..7..42.81..3..1.72..4..9....5..9.......6.5.249.")
        << 32 << true;
    // 8 in rows 1, 6 and 7 lies in columns 2, 7 and 9: not in r2c9, r3c2, r9c2
    // (an XY-Wing beside it is dearer).
    QTest::newRow("Swordfish")
        << QByteArray(
               "..4573....5.6...........73...1.4.3.69...5...73.7.9.4...32...........8.1....7316..")
        << 38 << true;
    // Pivot r7c6, pincers r2c6 and r8c4: 3 goes from r8c6.
    QTest::newRow("XY-Wing")
        << QByteArray(
               ".3..8.7..7..9...2642.....3.9.....84........75.75...9..3.....5.4........269.2.5...")
        << 42 << true;
    // r3c7, r5c7, r5c8 hold only 1 and 9: r3c8 is neither.
    QTest::newRow("unique rectangle")
        << QByteArray(
               "2.....4....1..9.2.457.....891.....5...4528.............8.6.1.....5..47.1...2.5..9")
        << 45 << true;
    // Every open cell holds two digits but r1c2, whose 3 is the third in its
    // row, column and square: r1c2 is 3.
    QTest::newRow("BUG")
        << QByteArray(
               "...7.....17....6.3.46..52..9...2..654..........1.59.32.....61.72....7...6...4..9.")
        << 56 << true;
    QTest::newRow("chains")
        << QByteArray(
               "......9.....69.1..8....1.741..8..43..2..1..9..98..3..797.1....5..3.87.....6......")
        << 0 << false;
}

void TestGrader::oneTechnique()
{
    QFETCH(QByteArray, clues);
    QFETCH(int, tenths);
    QFETCH(bool, finished);
    const Rating rating = RatePuzzle(CluesOf(clues));
    QCOMPARE(rating.finished, finished);
    if (finished)
        QCOMPARE(rating.tenths, tenths);
    QCOMPARE(LevelOf(rating), finished ? BandOf(tenths) : Level::Fiendish);
}

// A limit below the hardest step ends the solve there: finished, and rated
// above the limit; a limit at the hardest step or above changes nothing, and
// a puzzle the ladder cannot finish stays unfinished under a limit it reaches.
void TestGrader::stopsEarly_data()
{
    QTest::addColumn<QByteArray>("clues");
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("finished");
    QTest::addColumn<int>("tenths"); // -1: any value above the limit
    const QByteArray xyWing(
        ".3..8.7..7..9...2642.....3.9.....84........75.75...9..3.....5.4........269.2.5...");
    const QByteArray chains(
        "......9.....69.1..8....1.741..8..43..2..1..9..98..3..797.1....5..3.87.....6......");
    QTest::newRow("XY-Wing, limit Easy") << xyWing << 15 << true << -1;
    QTest::newRow("XY-Wing, limit just below") << xyWing << 41 << true << -1;
    QTest::newRow("XY-Wing, limit at it") << xyWing << 42 << true << 42;
    QTest::newRow("XY-Wing, no limit") << xyWing << 1000 << true << 42;
    QTest::newRow("chains, limit Hard") << chains << 44 << true << -1;
    QTest::newRow("chains, limit Very Hard") << chains << 64 << false << -1;
}

void TestGrader::stopsEarly()
{
    QFETCH(QByteArray, clues);
    QFETCH(int, limit);
    QFETCH(bool, finished);
    QFETCH(int, tenths);
    const Rating rating = RatePuzzle(CluesOf(clues), limit);
    QCOMPARE(rating.finished, finished);
    if (!finished)
        return;
    if (tenths >= 0)
        QCOMPARE(rating.tenths, tenths);
    else
        QVERIFY2(rating.tenths > limit, qPrintable(QString::number(rating.tenths)));
}

// The rated puzzles of the test sets: every line graded to the level of the rating it gives (its
// second field), and every line rated below 6.5 (where the ladder is meant to finish) given that
// rating to the tenth.
void TestGrader::everyRatedLine()
{
    QFile rated(QStringLiteral(QT_TESTCASE_SOURCEDIR "/puzzles/rated.txt"));
    QVERIFY2(rated.open(QIODevice::ReadOnly), qPrintable(rated.fileName()));
    int line = 0;
    QStringList otherLevel, otherRating;
    while (!rated.atEnd()) {
        ++line;
        const QList<QByteArray> fields = rated.readLine().trimmed().split(' ');
        QVERIFY2(fields.size() >= 2 && fields[0].size() == CellCount,
                 qPrintable(QStringLiteral("line %1 holds no rated puzzle").arg(line)));
        const int fileTenths = qRound(fields[1].toDouble() * 10);
        const Rating rating = RatePuzzle(CluesOf(fields[0]));
        const QString what = QStringLiteral("line %1 (%2): %3%4")
                                 .arg(line)
                                 .arg(QString::fromLatin1(fields[1]))
                                 .arg(rating.tenths / 10.0, 0, 'f', 1)
                                 .arg(rating.finished ? "" : " unfinished");
        if (LevelOf(rating) != BandOf(fileTenths))
            otherLevel << what;
        else if (fileTenths < 65 && (!rating.finished || rating.tenths != fileTenths))
            otherRating << what;
    }
    QCOMPARE(line, 945);
    QVERIFY2(otherLevel.isEmpty(), qPrintable(otherLevel.join(QStringLiteral("; "))));
    QVERIFY2(otherRating.isEmpty(), qPrintable(otherRating.join(QStringLiteral("; "))));
}

QTEST_APPLESS_MAIN(TestGrader)
#include "test_grader.moc"
