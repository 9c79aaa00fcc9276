// The maker without a window: its random numbers against the published
// algorithms' outputs, the ID's reading and its refusals, and what it makes,
// checked by the test's own symmetry and minimality rules, the solver and the
// grader.
#include "grader/Grader.h"
#include "maker/MakeMany.h"
#include "maker/Maker.h"
#include "maker/PuzzleId.h"
#include "maker/Random.h"

#include <QTest>

#include <atomic>

Q_DECLARE_METATYPE(Level)
Q_DECLARE_METATYPE(Symmetry)

namespace
{

QByteArray Line(const Clues &clues)
{
    QByteArray line;
    for (const std::uint8_t digit : clues)
        line += digit == 0 ? '.' : char('0' + digit);
    return line;
}

// Where the symmetry takes a cell (row r, column c, 0 to 8).
int Mirrored(Symmetry symmetry, int cell)
{
    const int r = cell / 9;
    const int c = cell % 9;
    switch (symmetry) {
    case Symmetry::None:
        return cell;
    case Symmetry::HalfTurn:
        return (8 - r) * 9 + (8 - c);
    case Symmetry::QuarterTurn:
        return c * 9 + (8 - r);
    case Symmetry::Mirror:
        return r * 9 + (8 - c);
    case Symmetry::Diagonal:
        return c * 9 + r;
    }
    return cell;
}

// "" when the clues are symmetric, else the first cell whose image differs.
QString Asymmetry(const Clues &clues, Symmetry symmetry)
{
    for (int cell = 0; cell < 81; ++cell)
        if ((clues[std::size_t(cell)] != 0) != (clues[std::size_t(Mirrored(symmetry, cell))] != 0))
            return QStringLiteral("cell %1 and its image differ").arg(cell);
    return {};
}

// "" when no orbit of clues can go with one solution left, else the first
// cell whose orbit can.
QString Removable(const Clues &clues, Symmetry symmetry)
{
    for (int cell = 0; cell < 81; ++cell) {
        if (clues[std::size_t(cell)] == 0)
            continue;
        Clues fewer = clues;
        // Four moves bring every cell back under each symmetry here.
        for (int image = cell, moves = 0; moves < 4; image = Mirrored(symmetry, image), ++moves)
            fewer[std::size_t(image)] = 0;
        if (SolveClues(fewer).count == SolutionCount::One)
            return QStringLiteral("the orbit of cell %1 can go").arg(cell);
    }
    return {};
}

} // namespace

class TestMaker : public QObject
{
    Q_OBJECT

private slots:
    void randomNumbers();
    void numbersBelowABound();
    void readsIds_data();
    void readsIds();
    void refusesIds_data();
    void refusesIds();
    void newSeeds();
    void fixedPuzzles_data();
    void fixedPuzzles();
    void madePuzzles_data();
    void madePuzzles();
    void cancelled();
    void sheetOnEveryCore();
};

// The expected outputs were worked out apart from this code, from the
// algorithms as published, by these lines of Python:
//
//   M = (1 << 64) - 1
//   def splitmix(s):
//       while True:
//           s = (s + 0x9E3779B97F4A7C15) & M; z = s
//           z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & M
//           z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & M
//           yield z ^ (z >> 31)
//   def rotl(x, k): return ((x << k) | (x >> (64 - k))) & M
//   def xoshiro(seed):
//       g = splitmix(seed); s = [next(g) for _ in range(4)]
//       while True:
//           r = (rotl((s[1] * 5) & M, 7) * 9) & M; t = (s[1] << 17) & M
//           s[2] ^= s[0]; s[3] ^= s[1]; s[1] ^= s[2]; s[0] ^= s[3]
//           s[2] ^= t; s[3] = rotl(s[3], 45)
//           yield r
//
// splitmix64's outputs for 1234567 are also the ones its authors publish.
void TestMaker::randomNumbers()
{
    const struct {
        std::uint64_t seed;
        std::array<std::uint64_t, 5> splitMix;
        std::array<std::uint64_t, 5> xoshiro;
    } cases[] = {
        {0,
         {16294208416658607535u, 7960286522194355700u, 487617019471545679u, 17909611376780542444u,
          1961750202426094747u},
         {11091344671253066420u, 13793997310169335082u, 1900383378846508768u, 7684712102626143532u,
          13521403990117723737u}},
        {1234567,
         {6457827717110365317u, 3203168211198807973u, 9817491932198370423u, 4593380528125082431u,
          16408922859458223821u},
         {3504822795582309479u, 1819558768956484042u, 1250851346055027673u, 16940231675099994102u,
          11585879347611423030u}},
    };
    for (const auto &each : cases) {
        SplitMix64 splitMix(each.seed);
        Random random(each.seed);
        for (std::size_t index = 0; index < 5; ++index) {
            QCOMPARE(splitMix.next(), each.splitMix[index]);
            QCOMPARE(random.next(), each.xoshiro[index]);
        }
    }
}

// Below 10 from the top 32 bits, drawn again when the low word of the product
// falls under 2^32 mod 10 (in Python: x = next(g) >> 32; m = x * 10; redraw
// while m & 0xFFFFFFFF < (2**32 - 10) % 10; the number is m >> 32).
void TestMaker::numbersBelowABound()
{
    const struct {
        std::uint64_t seed;
        std::array<std::uint32_t, 8> belowTen;
    } cases[] = {
        {0, {6, 7, 1, 4, 7, 9, 4, 5}},
        {1234567, {1, 0, 0, 9, 6, 4, 8, 3}},
    };
    for (const auto &each : cases) {
        Random random(each.seed);
        for (const std::uint32_t expected : each.belowTen)
            QCOMPARE(random.below(10), expected);
    }
    // Every number below the bound comes, and none at or past it; a bound of
    // one gives only 0.
    for (const std::uint32_t bound : {1u, 2u, 3u, 9u, 81u}) {
        Random random(bound);
        std::array<int, 81> seen{};
        for (int draw = 0; draw < 20000; ++draw) {
            const std::uint32_t number = random.below(bound);
            QVERIFY2(number < bound,
                     qPrintable(QStringLiteral("%1 below %2").arg(number).arg(bound)));
            ++seen[number];
        }
        // At least half the even share: a reduction that favoured some numbers
        // by a factor of two would fail.
        for (std::uint32_t number = 0; number < bound; ++number)
            QVERIFY2(seen[number] > 20000 / int(bound) / 2,
                     qPrintable(QStringLiteral("%1 of %2 came %3 times")
                                    .arg(number)
                                    .arg(bound)
                                    .arg(seen[number])));
    }
}

void TestMaker::readsIds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Level>("level");
    QTest::addColumn<Symmetry>("symmetry");
    QTest::addColumn<quint64>("seed");
    QTest::addColumn<QString>("written");
    QTest::newRow("hard, half turn") << "hard/halfturn/12345" << Level::Hard << Symmetry::HalfTurn
                                     << quint64(12345) << "hard/halfturn/12345";
    QTest::newRow("easy, none, 0")
        << "easy/none/0" << Level::Easy << Symmetry::None << quint64(0) << "easy/none/0";
    QTest::newRow("medium, quarter turn")
        << "medium/quarterturn/7" << Level::Medium << Symmetry::QuarterTurn << quint64(7)
        << "medium/quarterturn/7";
    QTest::newRow("very hard, mirror") << "very-hard/mirror/42" << Level::VeryHard
                                       << Symmetry::Mirror << quint64(42) << "very-hard/mirror/42";
    QTest::newRow("the largest seed")
        << "fiendish/diagonal/9223372036854775807" << Level::Fiendish << Symmetry::Diagonal
        << quint64(9223372036854775807u) << "fiendish/diagonal/9223372036854775807";
    QTest::newRow("blanks around, zeros before")
        << "  hard/halfturn/007\n"
        << Level::Hard << Symmetry::HalfTurn << quint64(7) << "hard/halfturn/7";
    // As the window, the sheets and Check Puzzle name the level.
    QTest::newRow("the level in capitals")
        << "Hard/halfturn/8092920062968910655" << Level::Hard << Symmetry::HalfTurn
        << quint64(8092920062968910655u) << "hard/halfturn/8092920062968910655";
    QTest::newRow("Very Hard") << "Very Hard/none/1" << Level::VeryHard << Symmetry::None
                               << quint64(1) << "very-hard/none/1";
    QTest::newRow("very hard") << "very hard/none/1" << Level::VeryHard << Symmetry::None
                               << quint64(1) << "very-hard/none/1";
    QTest::newRow("VERY-HARD, two blanks") << "VERY  -HARD/none/1" << Level::VeryHard
                                           << Symmetry::None << quint64(1) << "very-hard/none/1";
    QTest::newRow("blanks around each part")
        << "\tfiendish / mirror /\t42 " << Level::Fiendish << Symmetry::Mirror << quint64(42)
        << "fiendish/mirror/42";
    // A sheet's header copied whole, in any language.
    QTest::newRow("a sheet's header")
        << "Hard \u00B7 hard/halfturn/12345" << Level::Hard << Symmetry::HalfTurn << quint64(12345)
        << "hard/halfturn/12345";
    QTest::newRow("a header with dots of its own")
        << "  Tr\u00E8s difficile \u00B7 s\u00E9rie \u00B7 Very Hard/quarterturn/9\n"
        << Level::VeryHard << Symmetry::QuarterTurn << quint64(9) << "very-hard/quarterturn/9";
    QTest::newRow("a dot without blanks") << "Easy\u00B7easy/diagonal/3" << Level::Easy
                                          << Symmetry::Diagonal << quint64(3) << "easy/diagonal/3";
}

void TestMaker::readsIds()
{
    QFETCH(QString, text);
    const auto read = ParsePuzzleId(text.toStdString());
    QVERIFY2(std::holds_alternative<PuzzleId>(read),
             std::holds_alternative<std::string>(read) ? std::get<std::string>(read).c_str() : "");
    const PuzzleId id = std::get<PuzzleId>(read);
    QTEST(id.level, "level");
    QTEST(id.symmetry, "symmetry");
    QTEST(quint64(id.seed), "seed");
    QTEST(QString::fromStdString(FormatPuzzleId(id)), "written");
}

void TestMaker::refusesIds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("sentence");
    const QString parts =
        "An ID has three parts with a slash between each, level/symmetry/seed, like "
        "hard/halfturn/12345.";
    const QString levels =
        "is not a level: the levels are easy, medium, hard, very-hard and fiendish.";
    const QString symmetries =
        "is not a symmetry: the symmetries are none, halfturn, quarterturn, mirror "
        "and diagonal.";
    const QString seeds =
        "is not a seed: a seed is a whole number from 0 to 9223372036854775807, in "
        "digits alone.";
    QTest::newRow("empty")
        << ""
        << "The ID is empty: write it as level/symmetry/seed, like hard/halfturn/12345.";
    QTest::newRow("blanks only") << "  \t"
                                 << "The ID is empty: write it as level/symmetry/seed, like "
                                    "hard/halfturn/12345.";
    QTest::newRow("one part") << "hard" << parts;
    QTest::newRow("two parts") << "hard/12345" << parts;
    QTest::newRow("four parts") << "hard/halfturn/1/2" << parts;
    QTest::newRow("unknown level") << "hardest/halfturn/1"
                                   << "\"hardest\" " + levels;
    QTest::newRow("a level run together") << "VeryHard/none/1"
                                          << "\"VeryHard\" " + levels;
    QTest::newRow("an underscore for the blank") << "very_hard/none/1"
                                                 << "\"very_hard\" " + levels;
    QTest::newRow("a hyphen before the level") << "-hard/none/1"
                                               << "\"-hard\" " + levels;
    QTest::newRow("a level word of another language") << "Schwer \u00B7 schwer/halfturn/1"
                                                      << "\"schwer\" " + levels;
    QTest::newRow("a header and no ID") << "Hard \u00B7 "
                                        << "The ID is empty: write it as level/symmetry/seed, "
                                           "like hard/halfturn/12345.";
    QTest::newRow("a header's slash before the dot") << "1/2 \u00B7 hard/1" << parts;
    QTest::newRow("no level") << "/halfturn/1"
                              << "\"\" " + levels;
    QTest::newRow("unknown symmetry") << "hard/half-turn/1"
                                      << "\"half-turn\" " + symmetries;
    QTest::newRow("a symmetry in capitals") << "Hard/HalfTurn/1"
                                            << "\"HalfTurn\" " + symmetries;
    QTest::newRow("no symmetry") << "easy//1"
                                 << "\"\" " + symmetries;
    QTest::newRow("no seed") << "hard/halfturn/"
                             << "\"\" " + seeds;
    QTest::newRow("a sign") << "hard/halfturn/-1"
                            << "\"-1\" " + seeds;
    QTest::newRow("a plus") << "hard/halfturn/+1"
                            << "\"+1\" " + seeds;
    QTest::newRow("letters") << "hard/halfturn/12a"
                             << "\"12a\" " + seeds;
    QTest::newRow("a blank inside") << "hard/halfturn/1 2"
                                    << "\"1 2\" " + seeds;
    QTest::newRow("a full stop after, as Check Puzzle's sentence ends") << "hard/halfturn/12345."
                                                                        << "\"12345.\" " + seeds;
    QTest::newRow("2^63") << "hard/halfturn/9223372036854775808"
                          << "\"9223372036854775808\" " + seeds;
    QTest::newRow("2^64, which wraps to 0") << "hard/halfturn/18446744073709551616"
                                            << "\"18446744073709551616\" " + seeds;
}

void TestMaker::refusesIds()
{
    QFETCH(QString, text);
    QFETCH(QString, sentence);
    const auto read = ParsePuzzleId(text.toStdString());
    QVERIFY(std::holds_alternative<std::string>(read));
    QCOMPARE(QString::fromStdString(std::get<std::string>(read)), sentence);
}

void TestMaker::newSeeds()
{
    // From the system's random source: two in a row alike by chance once in
    // 2^63.
    const std::uint64_t first = NewSeed();
    const std::uint64_t second = NewSeed();
    QVERIFY(first < SeedLimit);
    QVERIFY(second < SeedLimit);
    QVERIFY(first != second);
}

// These pin that an ID makes the same puzzle on every run and build, not that
// the puzzle is right: they are the maker's own first output. Before they were
// written here each was checked apart from the maker: one solution by qqwing
// (--solve --count-solutions), the symmetry by a few lines of Python, and the
// level by the grader (merulin --grade).
void TestMaker::fixedPuzzles_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QByteArray>("puzzle");
    const struct {
        const char *id;
        const char *puzzle;
    } rows[] = {
        {"easy/halfturn/1",
         ".4....12....4.75.8....25.7.4..7.....89.....35.....2..6.1.97....2.95.3....78....4."},
        {"medium/none/2",
         "7..9....1.423...8.1.3....292...9.5.8...7...6...9..1...6...87..5...............136"},
        {"hard/quarterturn/3",
         ".9.78.2....8.5...76....2.5...2.....958.....747.....3...5.1....34...7.1....7.63.2."},
        {"very-hard/mirror/4",
         ".1.2.6.4.....4.......8.3.......7.....7.....9.8..5.4..3..81.97..243...189..7...3.."},
        {"fiendish/diagonal/5",
         ".4..7....8....6........13.2.....985.3.......1.192.......51...6....7..429..3.9..1."},
    };
    for (const auto &row : rows)
        QTest::newRow(row.id) << QString::fromLatin1(row.id) << QByteArray(row.puzzle);
}

void TestMaker::fixedPuzzles()
{
    QFETCH(QString, id);
    QFETCH(QByteArray, puzzle);
    const std::optional<Clues> made =
        MakePuzzle(std::get<PuzzleId>(ParsePuzzleId(id.toStdString())));
    QVERIFY(made);
    QCOMPARE(Line(*made), puzzle);
}

// Seeds from 0 up, the symmetry turning through all five from seed to seed;
// fewer of the levels that take longest to make.
void TestMaker::madePuzzles_data()
{
    QTest::addColumn<Level>("level");
    QTest::addColumn<int>("seeds");
    QTest::newRow("easy") << Level::Easy << 400;
    QTest::newRow("medium") << Level::Medium << 400;
    QTest::newRow("hard") << Level::Hard << 300;
    QTest::newRow("very hard") << Level::VeryHard << 200;
    QTest::newRow("fiendish") << Level::Fiendish << 100;
}

void TestMaker::madePuzzles()
{
    QFETCH(Level, level);
    QFETCH(int, seeds);
    constexpr Symmetry symmetries[] = {Symmetry::None, Symmetry::HalfTurn, Symmetry::QuarterTurn,
                                       Symmetry::Mirror, Symmetry::Diagonal};
    for (int seed = 0; seed < seeds; ++seed) {
        const Symmetry symmetry = symmetries[seed % 5];
        const PuzzleId id{level, symmetry, std::uint64_t(seed)};
        const QByteArray name = QByteArray::fromStdString(FormatPuzzleId(id));
        const std::optional<Clues> made = MakePuzzle(id);
        QVERIFY(made);
        const Clues &clues = *made;
        QVERIFY2(SolveClues(clues).count == SolutionCount::One, name + " has not one solution");
        const QString asymmetry = Asymmetry(clues, symmetry);
        QVERIFY2(asymmetry.isEmpty(), name + ": " + asymmetry.toUtf8());
        const QString removable = Removable(clues, symmetry);
        QVERIFY2(removable.isEmpty(), name + ": " + removable.toUtf8() + ": " + Line(clues));
        const Rating rating = RatePuzzle(clues);
        QVERIFY2(LevelOf(rating) == level, name + " is rated " + QByteArray::number(rating.tenths) +
                                               (rating.finished ? "" : "+") + ": " + Line(clues));
    }
}

void TestMaker::cancelled()
{
    // A flag already set stops the making before the first try; one left
    // false lets it finish.
    const std::atomic<bool> stop{true};
    QVERIFY(!MakePuzzle(PuzzleId{Level::Hard, Symmetry::HalfTurn, 1}, &stop));
    const std::atomic<bool> goOn{false};
    const PuzzleId id{Level::Hard, Symmetry::HalfTurn, 1};
    QCOMPARE(MakePuzzle(id, &goOn), MakePuzzle(id));
}

// A sheet's puzzles are made on every core and come back in the order of their
// seeds: puzzle k is the one its own ID makes, whichever thread made it, and
// the count of those made ends at the sheet's size. A flag set stops it all
// and gives nothing.
void TestMaker::sheetOnEveryCore()
{
    const PuzzleId first{Level::Easy, Symmetry::HalfTurn, 0};
    constexpr int Count = 37; // more than the cores, and no multiple of them
    std::atomic<int> made{0};
    const std::optional<std::vector<Clues>> sheet = MakePuzzles(first, Count, nullptr, &made);
    QVERIFY(sheet);
    QCOMPARE(int(sheet->size()), Count);
    QCOMPARE(made.load(), Count);
    // Seed 1's puzzle, as written in fixedPuzzles.
    QCOMPARE(
        Line(sheet->at(1)),
        QByteArray(
            ".4....12....4.75.8....25.7.4..7.....89.....35.....2..6.1.97....2.95.3....78....4."));
    for (int k = 0; k < Count; ++k)
        QCOMPARE(sheet->at(std::size_t(k)),
                 *MakePuzzle(PuzzleId{first.level, first.symmetry, first.seed + std::uint64_t(k)}));

    const std::atomic<bool> stop{true};
    std::atomic<int> none{0};
    QVERIFY(!MakePuzzles(PuzzleId{Level::Hard, Symmetry::None, 5}, 20, &stop, &none));
    QCOMPARE(none.load(), 0);
}

QTEST_APPLESS_MAIN(TestMaker)
#include "test_maker.moc"
