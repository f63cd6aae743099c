// One rule for the characters of a text from outside that are not written as
// they are: those that leave their line or drive a terminal, and those that
// are invisible yet hide or reorder what follows them.
#include "base/Caracteres.h"

#include <gtest/gtest.h>

namespace {

QString de(char32_t code) { return QString::fromUcs4(&code, 1); }

} // namespace

TEST(Caracteres, EachCharacterIsJudgedWhole)
{
    using caracteres::Sorte;
    const struct {
        char32_t code;
        Sorte sorte;
    } cas[] = {
        {0x00, Sorte::Controle},   {0x09, Sorte::Controle},   {0x0a, Sorte::Controle},   {0x1b, Sorte::Controle},
        {0x7f, Sorte::Controle},   {0x85, Sorte::Controle},   {0x9b, Sorte::Controle},   {0x9f, Sorte::Controle},
        {0x2028, Sorte::Separateur}, {0x2029, Sorte::Separateur},
        // Every format character, those that reorder a line and those that hide.
        {0x00ad, Sorte::Invisible}, {0x061c, Sorte::Invisible}, {0x200b, Sorte::Invisible}, {0x200d, Sorte::Invisible},
        {0x200e, Sorte::Invisible}, {0x202e, Sorte::Invisible}, {0x2060, Sorte::Invisible}, {0x2066, Sorte::Invisible},
        {0x2069, Sorte::Invisible}, {0xfeff, Sorte::Invisible}, {0xfff9, Sorte::Invisible},
        // The tag block, outside the BMP, its unassigned codes too.
        {0xe0000, Sorte::Invisible}, {0xe0001, Sorte::Invisible}, {0xe0041, Sorte::Invisible},
        {0xe007f, Sorte::Invisible},
        {U'a', Sorte::Visible}, {U' ', Sorte::Visible}, {U'\\', Sorte::Visible}, {0xa0, Sorte::Visible},
        {0xe9, Sorte::Visible}, {0x1d11e, Sorte::Visible}, {0x1f600, Sorte::Visible}, {0xe0080, Sorte::Visible},
    };
    for (const auto &c : cas)
        EXPECT_EQ(caracteres::sorte(c.code), c.sorte) << std::hex << uint(c.code);
}

// A text named in a message is shown on its line as it is: nothing in it
// starts a line, drives a terminal, turns or hides the text after it.
TEST(Caracteres, ANamedTextShowsWhatWouldLeaveItsLineOrHideEscaped)
{
    const struct {
        QString texte;
        QString montre;
    } cas[] = {
        {QStringLiteral("Jeanne Dupré.tm4"), QStringLiteral("Jeanne Dupré.tm4")},
        {QStringLiteral("x\nstats:Net Imp.\t999.00.tm4"), QStringLiteral("x\\x0Astats:Net Imp.\\x09999.00.tm4")},
        {QStringLiteral("\x1b[2J\x1b]0;t\a.tm4"), QStringLiteral("\\x1B[2J\\x1B]0;t\\x07.tm4")},
        {QStringLiteral("a\rb\x7f"), QStringLiteral("a\\x0Db\\x7F")},
        {QString(QChar(0x85)) + QChar(0x9f), QStringLiteral("\\x85\\x9F")},
        {QStringLiteral("a") + QChar(0x2028) + QChar(0x2029) + QStringLiteral("b"), QStringLiteral("a\\u2028\\u2029b")},
        {QString(QChar(0x202e)) + QStringLiteral("4mt.exe") + QChar(0x2066) + QChar(0x200b) + QChar(0xfeff)
             + QChar(0x061c),
         QStringLiteral("\\u202E4mt.exe\\u2066\\u200B\\uFEFF\\u061C")},
        {QStringLiteral("a\u2060b\u00adc\u200dd") + de(0xe0041) + de(0xe0001) + de(0xe007f),
         QStringLiteral("a\\u2060b\\u00ADc\\u200Dd\\U000E0041\\U000E0001\\U000E007F")},
        // A letter beside them, and a backslash, stay as they are; so do
        // characters outside the BMP that show.
        {QStringLiteral("é\\x41") + QChar(0x00a0), QStringLiteral("é\\x41") + QChar(0x00a0)},
        {de(0x1d11e) + de(0x1f600) + QStringLiteral("z"), de(0x1d11e) + de(0x1f600) + QStringLiteral("z")},
    };
    for (const auto &c : cas)
        EXPECT_EQ(caracteres::echappe(c.texte).toStdString(), c.montre.toStdString());
}
