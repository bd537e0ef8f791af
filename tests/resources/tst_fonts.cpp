// The fonts that the program carries for the window's captions: each loads from the compiled
// resources under its family name, in its weight, and has a glyph for every letter it is
// used for (Cyrillic for the captions and buttons, Latin for the title and the credit).

#include <QFont>
#include <QFontDatabase>
#include <QRawFont>
#include <QTest>

class FontsTest : public QObject {
    Q_OBJECT

private slots:
    void loadsWithEveryGlyph_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("weight");
        QTest::addColumn<QString>("text");

        const QString captions = QStringLiteral(
            "Диаметр Луны: Планеты: Количество ЗС: Суммарная атака СНЗ: Шанс уничтожения(%): "
            "Шанс потери ЗС(%): Шанс гибели ЗС: СНЗ: Рассчет Инфо Посчитать ВЫХОД "
            "Лунное Планетарное уничтожение 0123456789");
        QTest::newRow("captions, bold")
            << QStringLiteral(":/fonts/LiberationSans-Bold.ttf")
            << QStringLiteral("Liberation Sans") << int(QFont::Bold) << captions;
        QTest::newRow("captions, regular")
            << QStringLiteral(":/fonts/LiberationSans-Regular.ttf")
            << QStringLiteral("Liberation Sans") << int(QFont::Normal) << captions;
        QTest::newRow("title") << QStringLiteral(":/fonts/OldaniaADFStd-Bold.otf")
                               << QStringLiteral("Oldania ADF Std") << int(QFont::Bold)
                               << QStringLiteral("Brenholt Moon and Planet Quillmor");
        QTest::newRow("credit") << QStringLiteral(":/fonts/DancingScript-Regular.otf")
                                << QStringLiteral("Dancing Script") << int(QFont::Normal)
                                << QStringLiteral("By Varnek");
    }

    void loadsWithEveryGlyph() {
        QFETCH(QString, file);
        QFETCH(QString, family);
        QFETCH(int, weight);
        QFETCH(QString, text);

        const int id = QFontDatabase::addApplicationFont(file);
        QVERIFY2(id >= 0, qPrintable(file));
        QCOMPARE(QFontDatabase::applicationFontFamilies(id), QStringList{family});

        const QRawFont raw(file, 12.0);
        QVERIFY(raw.isValid());
        QCOMPARE(raw.familyName(), family);
        QCOMPARE(raw.weight(), weight);
        for (const QChar c : text) {
            QVERIFY2(raw.supportsCharacter(c),
                     qPrintable(QStringLiteral("no glyph for %1").arg(c)));
        }
    }
};

QTEST_MAIN(FontsTest)
#include "tst_fonts.moc"
