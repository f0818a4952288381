// The data generator's rules on small fixtures.

#include "Romaji.h"
#include "SampleRecords.h"

#include <QtTest>

class TestMakeSample : public QObject
{
    Q_OBJECT
private slots:
    void romajiBecomesHiragana_data();
    void romajiBecomesHiragana();
};

void TestMakeSample::romajiBecomesHiragana_data()
{
    QTest::addColumn<QString>("romaji");
    QTest::addColumn<QString>("hiragana");
    QTest::newRow("long o") << "SHOU" << "しょう";
    QTest::newRow("tsu") << "TSUZURA" << "つづら";
}

void TestMakeSample::romajiBecomesHiragana()
{
    QFETCH(QString, romaji);
    QFETCH(QString, hiragana);
    QCOMPARE(RomajiToHiragana(romaji), hiragana);
}

QTEST_MAIN(TestMakeSample)
#include "tst_makesample.moc"
