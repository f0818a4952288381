#pragma once
// The radicals the picker offers, by stroke count, in display order.

#include <iterator>

// Radical numbers run from 1 to LastRadicalNo: 1-214 Kangxi, 215-235 variant forms.
constexpr int LastRadicalNo = 235;
constexpr int LastKangxiRadical = 214;

constexpr bool IsKangxiRadical(int radical)
{
    return radical >= 1 && radical <= LastKangxiRadical;
}

// A Kangxi radical's sign in Unicode's Kangxi Radicals block: ⼀ for 1, ⾋ for 140.
constexpr char32_t KangxiRadicalSign(int kangxiRadical)
{
    return U'\u2F00' + static_cast<char32_t>(kangxiRadical - 1);
}

// The Kangxi radical whose variant form a number 215-235 names (亻 215 is a
// form of 人 9), or 0 for any other number.
int KangxiRadicalOf(int variantForm);
// Whether some variant form belongs to this Kangxi radical.
bool HasVariantForms(int kangxiRadical);

struct RadicalChoice {
    int strokes; // its page: the strokes of the form its picture shows
    int radical; // 1-214 Kangxi numbers, 215-235 the database's variant forms
    int picture; // number of its picture file in bmp/20
};

// Every choice of the picker, page by page, one line per row of five. A
// variant form is listed under its own stroke count and keeps its radical's
// number there (the three-stroke 氵 of radical 85 is on the three-stroke page
// only), so every radical number appears once. Picture numbers are not
// contiguous.
inline constexpr RadicalChoice RadicalChoices[] = {
    // 一画
    {1, 1, 1}, {1, 2, 2}, {1, 3, 3}, {1, 4, 4}, {1, 5, 6},
    {1, 6, 7},
    // 二画
    {2, 7, 8}, {2, 8, 9}, {2, 9, 10}, {2, 215, 11}, {2, 216, 12},
    {2, 10, 13}, {2, 11, 14}, {2, 12, 15}, {2, 13, 16}, {2, 14, 17},
    {2, 15, 18}, {2, 16, 19}, {2, 17, 20}, {2, 18, 21}, {2, 217, 22},
    {2, 19, 23}, {2, 20, 24}, {2, 21, 25}, {2, 22, 26}, {2, 23, 27},
    {2, 24, 28}, {2, 25, 29}, {2, 26, 30}, {2, 27, 31}, {2, 28, 32},
    {2, 29, 33},
    // 三画
    {3, 30, 34}, {3, 31, 35}, {3, 32, 36}, {3, 33, 37}, {3, 34, 38},
    {3, 35, 39}, {3, 36, 40}, {3, 37, 41}, {3, 38, 42}, {3, 218, 282},
    {3, 39, 43}, {3, 219, 283}, {3, 40, 44}, {3, 41, 45}, {3, 42, 46},
    {3, 43, 48}, {3, 44, 49}, {3, 45, 50}, {3, 46, 52}, {3, 47, 53},
    {3, 48, 55}, {3, 49, 56}, {3, 50, 59}, {3, 51, 60}, {3, 52, 61},
    {3, 53, 62}, {3, 54, 63}, {3, 55, 64}, {3, 56, 65}, {3, 57, 66},
    {3, 58, 288}, {3, 59, 68}, {3, 60, 69}, {3, 221, 71}, {3, 222, 72},
    {3, 85, 73}, {3, 227, 75}, {3, 140, 76}, {3, 162, 77}, {3, 232, 78},
    {3, 170, 79},
    // 四画
    {4, 61, 80}, {4, 220, 81}, {4, 62, 82}, {4, 63, 83}, {4, 64, 84},
    {4, 65, 85}, {4, 66, 86}, {4, 235, 87}, {4, 67, 88}, {4, 68, 89},
    {4, 69, 90}, {4, 70, 91}, {4, 71, 92}, {4, 72, 94}, {4, 73, 95},
    {4, 74, 96}, {4, 130, 278}, {4, 75, 97}, {4, 76, 98}, {4, 77, 99},
    {4, 78, 100}, {4, 79, 101}, {4, 80, 102}, {4, 81, 103}, {4, 82, 104},
    {4, 83, 105}, {4, 84, 106}, {4, 86, 108}, {4, 225, 109}, {4, 87, 112},
    {4, 88, 113}, {4, 89, 114}, {4, 90, 115}, {4, 91, 116}, {4, 92, 117},
    {4, 93, 118}, {4, 226, 285}, {4, 94, 119}, {4, 228, 286}, {4, 229, 122},
    // 五画
    {5, 95, 128}, {5, 96, 129}, {5, 97, 130}, {5, 98, 131}, {5, 99, 132},
    {5, 100, 133}, {5, 101, 134}, {5, 102, 135}, {5, 103, 136}, {5, 104, 138},
    {5, 105, 139}, {5, 106, 140}, {5, 107, 141}, {5, 108, 142}, {5, 109, 143},
    {5, 110, 144}, {5, 111, 146}, {5, 112, 147}, {5, 113, 148}, {5, 114, 149},
    {5, 115, 150}, {5, 116, 289}, {5, 117, 152}, {5, 224, 156}, {5, 122, 158},
    {5, 230, 160},
    // 六画
    {6, 118, 277}, {6, 119, 162}, {6, 120, 163}, {6, 121, 164}, {6, 123, 166},
    {6, 234, 167}, {6, 124, 168}, {6, 125, 169}, {6, 126, 170}, {6, 127, 171},
    {6, 128, 172}, {6, 129, 173}, {6, 132, 176}, {6, 133, 177}, {6, 134, 178},
    {6, 135, 179}, {6, 136, 180}, {6, 137, 181}, {6, 138, 182}, {6, 139, 183},
    {6, 141, 185}, {6, 142, 186}, {6, 143, 187}, {6, 144, 188}, {6, 145, 189},
    {6, 146, 191},
    // 七画
    {7, 131, 175}, {7, 147, 193}, {7, 148, 194}, {7, 149, 195}, {7, 231, 287},
    {7, 150, 196}, {7, 151, 197}, {7, 152, 198}, {7, 153, 199}, {7, 154, 200},
    {7, 155, 201}, {7, 156, 279}, {7, 157, 204}, {7, 158, 205}, {7, 159, 206},
    {7, 160, 207}, {7, 161, 208}, {7, 163, 210}, {7, 164, 211}, {7, 165, 212},
    {7, 166, 213},
    // 八画
    {8, 167, 219}, {8, 168, 220}, {8, 169, 221}, {8, 171, 222}, {8, 172, 224},
    {8, 173, 280}, {8, 174, 290}, {8, 175, 227}, {8, 233, 228},
    // 九画
    {9, 176, 229}, {9, 177, 232}, {9, 178, 233}, {9, 179, 234}, {9, 180, 235},
    {9, 181, 236}, {9, 182, 237}, {9, 183, 238}, {9, 184, 239}, {9, 185, 240},
    {9, 186, 242},
    // 十画
    {10, 187, 243}, {10, 188, 244}, {10, 189, 245}, {10, 190, 246}, {10, 191, 247},
    {10, 192, 248}, {10, 193, 249}, {10, 194, 250},
    // 十一画
    {11, 195, 253}, {11, 196, 254}, {11, 197, 255}, {11, 198, 256}, {11, 199, 281},
    {11, 200, 257}, {11, 201, 259}, {11, 203, 260},
    // 十二画
    {12, 202, 263}, {12, 204, 264},
    // 十三画
    {13, 205, 265}, {13, 206, 268}, {13, 207, 269}, {13, 208, 270},
    // 十四画
    {14, 209, 271}, {14, 210, 272},
    // 十五画
    {15, 211, 273},
    // 十六画
    {16, 212, 274}, {16, 213, 275},
    // 十七画
    {17, 214, 276},
};

namespace RadicalChoicesDetail {
constexpr bool PagesAscend()
{
    for (auto choice = std::begin(RadicalChoices) + 1; choice != std::end(RadicalChoices); ++choice) {
        if (choice->strokes < (choice - 1)->strokes || choice->strokes > (choice - 1)->strokes + 1)
            return false;
    }
    return std::begin(RadicalChoices)->strokes == 1;
}

constexpr int LargestPicture()
{
    int largest = 0;
    for (const RadicalChoice &choice : RadicalChoices)
        largest = choice.picture > largest ? choice.picture : largest;
    return largest;
}
} // namespace RadicalChoicesDetail

// The picker builds its pages in one walk of the table: one to StrokePageCount strokes, none left out.
static_assert(RadicalChoicesDetail::PagesAscend());

// The pages run from one stroke to this many.
constexpr int StrokePageCount = std::rbegin(RadicalChoices)->strokes;

// The picker's pictures (bmp/20/<n>.bmp) are numbered from 1 to this.
constexpr int LastRadicalPictureNo = RadicalChoicesDetail::LargestPicture();
