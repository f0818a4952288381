#pragma once
// The radicals the picker offers, by stroke count, in display order.

#include <QString>
#include <vector>

// Radical numbers run from 1 to LastRadicalNo: 1-214 Kangxi, 215-235 variant forms.
constexpr int LastRadicalNo = 235;
// The picker's pictures (bmp/20/<n>.bmp) are numbered from 1 to this.
constexpr int LastRadicalPictureNo = 290;
constexpr int LastKangxiRadical = 214;

constexpr bool IsKangxiRadical(int radical)
{
    return radical >= 1 && radical <= LastKangxiRadical;
}

// The Kangxi radical whose variant form a number 215-235 names (亻 215 is a
// form of 人 9), or 0 for any other number.
int KangxiRadicalOf(int variantForm);
// Whether some variant form belongs to this Kangxi radical.
bool HasVariantForms(int kangxiRadical);

struct RadicalChoice {
    int radical; // 1-214 Kangxi numbers, 215-235 the database's variant forms
    int picture; // number of its picture file in bmp/20
};

struct StrokePage {
    const char16_t *title; // the stroke count in kanji numerals
    std::vector<RadicalChoice> choices;
};

// Page k - 1 holds the radicals of k strokes (k = 1..17).
extern const std::vector<StrokePage> StrokePages;
