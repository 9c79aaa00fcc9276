// The solver without a window: known answers, and every solution it gives
// checked against its clues and the rules.
#include "solver/Solver.h"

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

QByteArray Line(const Clues &cells)
{
    QByteArray line;
    for (const std::uint8_t value : cells)
        line += char('0' + value);
    return line;
}

// Why solution is no solution of clues ("" when it is one): every cell a
// digit, the clues kept, every row, column and square holding 1 to 9.
QString Flaw(const Clues &clues, const Clues &solution)
{
    for (int index = 0; index < CellCount; ++index) {
        const auto at = std::size_t(index);
        if (solution[at] < 1 || solution[at] > 9)
            return QStringLiteral("cell %1 holds no digit").arg(index);
        if (clues[at] != 0 && clues[at] != solution[at])
            return QStringLiteral("cell %1 lost its clue").arg(index);
    }
    for (int k = 0; k < BoardSize; ++k) {
        unsigned row = 0, column = 0, square = 0;
        for (int j = 0; j < BoardSize; ++j) {
            row |= 1u << solution[std::size_t(CellIndex(k, j))];
            column |= 1u << solution[std::size_t(CellIndex(j, k))];
            square |= 1u << solution[std::size_t(CellIndex(SquareFirstRow(k) + j / SquareSize,
                                                           SquareFirstColumn(k) + j % SquareSize))];
        }
        if (row != 0x3FE || column != 0x3FE || square != 0x3FE)
            return QStringLiteral("unit %1 lacks a digit").arg(k + 1);
    }
    return {};
}

// The answer as the benchmark prints it.
QByteArray Answer(const Clues &clues)
{
    if (CluesRepeatADigit(clues))
        return "repeat";
    const SolveResult result = SolveClues(clues);
    if (result.count == SolutionCount::None)
        return "none";
    const QString flaw = Flaw(clues, result.solution);
    if (!flaw.isEmpty())
        return "a wrong solution: " + flaw.toUtf8();
    return result.count == SolutionCount::Many ? QByteArray("many") : Line(result.solution);
}

} // namespace

class TestSolver : public QObject
{
    Q_OBJECT

private slots:
    void knownAnswers_data();
    void knownAnswers();
    void whereTheSearchStops();
    void slowBoards_data();
    void slowBoards();
    void everySet_data();
    void everySet();
};

void TestSolver::knownAnswers_data()
{
    QTest::addColumn<QByteArray>("clues"); // a digit a clue, "." an empty cell
    QTest::addColumn<QByteArray>("answer");
    QTest::newRow("a proper puzzle")
        << QByteArray(
               ".......5......1..7..5.3...29..2....3..2.9..8.....87.1...1.....8..4..95..389.15..4")
        << QByteArray(
               "147928356293561847865734192918256473472193685536487219751342968624879531389615724");
    QTest::newRow("a hard one, found only by search")
        << QByteArray(
               "98.7..6..7..8..5...54......6......3..7.3...65....9.7..5..9..3....8.....2.....1...")
        << QByteArray(
               "982715643716843529354269178695178234871324965423596781547982316138657492269431857");
    QTest::newRow("17 clues")
        << QByteArray(
               "................12..3.45.......674...18...2...9..........1........8..3.94........")
        << QByteArray(
               "879612543546398712123745968352967481618453297794281635935126874261874359487539126");
    QTest::newRow("the empty board") << QByteArray(81, '.') << QByteArray("many");
    QTest::newRow("one clue") << "5" + QByteArray(80, '.') << QByteArray("many");
    QTest::newRow("a proper puzzle with a clue taken away")
        << QByteArray(
               "..............1..7..5.3...29..2....3..2.9..8.....87.1...1.....8..4..95..389.15..4")
        << QByteArray("many");
    QTest::newRow("a repeat in a row")
        << QByteArray(
               "...253......9..51........793...68.8.8..5..1.........9.6...1.8....1....6728..37...")
        << QByteArray("repeat");
    QTest::newRow("a repeat in a square") << "5........"
                                             "..5" +
                                                 QByteArray(69, '.')
                                          << QByteArray("repeat");
    // No solution, and no digit repeated.
    QTest::newRow("a cell with no candidate")
        << QByteArray(
               "........1........2........3........4........5........6........7........89........")
        << QByteArray("none");
    QTest::newRow("a digit with no place")
        << QByteArray(
               "1...........1...........1...1...........1...........1...1...........1...........2")
        << QByteArray("none");
    QTest::newRow("three cells of a row for two digits, no single shows it")
        << QByteArray(
               "3..4..5..4..5..6..5..6..7..6..7..8..7..8..9..8..9..3..9..3..4....................")
        << QByteArray("none");
    QTest::newRow("sparse, beyond a plain search")
        << QByteArray(
               ".................1..2.34........523...6....4..1.7..69....6.......4..2....5......8")
        << QByteArray("none");
    // In the bottom-left square 1, 5 and 9 have r7c1 and r7c2 alone: rows 8
    // and 9 hold a 1, row 9 a 5 and a 9, column 3 all three. Three digits,
    // two cells; the search used to fill the empty top of the board in every
    // way before it guessed there.
    QTest::newRow("sparse: three digits with two places in a square")
        << QByteArray(
               "............4.8.....9........5........1...6..............8.....86......1...519...")
        << QByteArray("none");
    QTest::newRow("a wrong clue in a hard puzzle")
        << QByteArray(
               "98.7..6..7..6..8....4....3.8..5..9...5............2..51......9..971....8.....61..")
        << QByteArray("none");
}

void TestSolver::knownAnswers()
{
    QFETCH(QByteArray, clues);
    QFETCH(QByteArray, answer);
    QCOMPARE(Answer(CluesOf(clues)), answer);
    // Told apart before solving, a repeat leaves the solver no solution too.
    if (answer == "repeat")
        QCOMPARE(SolveClues(CluesOf(clues)).count, SolutionCount::None);
}

// A cell above 9 is no clue of any puzzle: no solution, and no crash. A full
// valid board is its own one solution.
void TestSolver::whereTheSearchStops()
{
    Clues odd{};
    odd[40] = 10;
    QCOMPARE(SolveClues(odd).count, SolutionCount::None);
    QVERIFY(!CluesRepeatADigit(odd));
    const Clues full = CluesOf(
        "147928356293561847865734192918256473472193685536487219751342968624879531389615724");
    const SolveResult result = SolveClues(full);
    QCOMPARE(result.count, SolutionCount::One);
    QCOMPARE(Line(result.solution), Line(full));
}

// The slowest boards the benchmark's mutation hunt found, for the solver
// before probing and after, each answer found when the row was written by a
// separate exact-cover search of all the board's solutions. The boards with
// more than one solution make the search probe: a probe that took a digit it
// had not refuted would lose solutions, and their first solution is checked
// against the rules.
void TestSolver::slowBoards_data()
{
    QTest::addColumn<QByteArray>("clues");
    QTest::addColumn<QByteArray>("answer");
    const struct {
        const char *name;
        const char *clues;
        const char *answer;
    } rows[] = {
        {"1, 5 and 9 with two cells of the bottom-left square",
         ".....6.....9...........4.....5........1.9..5....1....................591...519...",
         "none"},
        {"the same in 11 clues",
         "...........9.................5.......61..............9...............591...519...",
         "none"},
        {"each place of the 3 in row 8 refuted by propagation",
         "9..5.....6..9............348..6..2................8...1.......9.6.8..........9.43",
         "none"},
        {"band 2's columns 3 and 5 full",
         "58...........6......6....79..5.9..2...8.7.5....7.8.9.............9.5.76..........",
         "none"},
        {"rows 1 to 4 of columns 1, 4 and 7 hold 5, 6, 7 and 9",
         "92.7.86..5..9..7..6.....9..7..6..5................5...2...67......2...67....592..",
         "none"},
        {"that pattern, the slowest the last hunt found",
         "9.27.86..5..9.67..6..5..9..7..6..5................5...2...........2...67....592..",
         "none"},
        {"that pattern, probed, two solutions or more (1)",
         "9..7..6..5..9..7..6....892.7..6..5....................2..........52...67....592..",
         "many"},
        {"that pattern, probed, two solutions or more (2)",
         "...7146..5..9..7..6..5..9..7..6..5....................2...67....9.2...67....5.2..",
         "many"},
        {"that pattern, probed, two solutions or more (3)",
         "..27.46..5..9..7..6..5..9..7..6..5....................2....7......2...67....592..",
         "many"},
        {"that pattern, probed, two solutions or more (4)",
         "9.27.4...5..9..7..6..5..9..7..6..5....................2....7......2...67....592..",
         "many"},
    };
    for (const auto &row : rows)
        QTest::newRow(row.name) << QByteArray(row.clues) << QByteArray(row.answer);
}

void TestSolver::slowBoards()
{
    QFETCH(QByteArray, clues);
    QFETCH(QByteArray, answer);
    QVERIFY(!CluesRepeatADigit(CluesOf(clues)));
    QCOMPARE(Answer(CluesOf(clues)), answer);
}

void TestSolver::everySet_data()
{
    QTest::addColumn<QString>("set");
    QTest::addColumn<QByteArray>("expected"); // "": the set's own solutions file
    for (const char *set : {"easy", "expert", "minimal-17", "hardest", "top1465"})
        QTest::newRow(set) << QString::fromLatin1(set) << QByteArray();
    QTest::newRow("none") << "none" << QByteArray("none");
    QTest::newRow("many") << "many" << QByteArray("many");
    QTest::newRow("many-serg") << "many-serg" << QByteArray("many");
    QTest::newRow("repeats") << "repeats" << QByteArray("repeat");
}

// The test sets: every line's answer is the one the set gives.
void TestSolver::everySet()
{
    QFETCH(QString, set);
    QFETCH(QByteArray, expected);
    const QString folder = QStringLiteral(QT_TESTCASE_SOURCEDIR "/puzzles/");
    QFile puzzles(folder + set + QStringLiteral(".txt"));
    QVERIFY2(puzzles.open(QIODevice::ReadOnly), qPrintable(puzzles.fileName()));
    QFile solutions(folder + set + QStringLiteral(".solutions.txt"));
    if (expected.isEmpty())
        QVERIFY2(solutions.open(QIODevice::ReadOnly), qPrintable(solutions.fileName()));
    int line = 0;
    while (!puzzles.atEnd()) {
        ++line;
        const QByteArray clues = puzzles.readLine().trimmed();
        const QByteArray want = expected.isEmpty() ? solutions.readLine().trimmed() : expected;
        QByteArray answer = Answer(CluesOf(clues));
        if (answer == "repeat" && SolveClues(CluesOf(clues)).count != SolutionCount::None)
            answer = "a solution despite a repeat";
        if (answer != want)
            QFAIL(qPrintable(QStringLiteral("%1 line %2: %3, not %4")
                                 .arg(set)
                                 .arg(line)
                                 .arg(QString::fromLatin1(answer), QString::fromLatin1(want))));
    }
    QVERIFY(line > 0);
}

QTEST_APPLESS_MAIN(TestSolver)
#include "test_solver.moc"
