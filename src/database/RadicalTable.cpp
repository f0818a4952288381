/*
 * Links variant-form numbers to Kangxi radicals through one constant table, scanned in full by
 * form number in one function and by radical in the other.
 */
#include "RadicalTable.h"

#include <algorithm>
#include <iterator>

namespace {

struct VariantForm {
    int number;
    int kangxi;
};

// The variant forms whose radical is known; 218, 219, 223 and 228 name none.
constexpr VariantForm VariantForms[] = {
    {215, 9},   {216, 9},   {217, 18},  {220, 61},  {221, 61},  {222, 64},  {224, 85},  {225, 86},  {226, 93},
    {227, 94},  {229, 125}, {230, 145}, {231, 149}, {232, 163}, {233, 184}, {234, 123}, {235, 66},
};

} // namespace

int KangxiRadicalOf(int variantForm)
{
    const auto found = std::find_if(std::begin(VariantForms), std::end(VariantForms),
                                    [variantForm](const VariantForm &form) { return form.number == variantForm; });
    // A Kangxi number gives 0 as well: 224 yields 85, but 85 itself yields 0.
    return found == std::end(VariantForms) ? 0 : found->kangxi;
}

// Several forms may share a radical: 61 is matched by 220 and 221, while 1 matches none.
bool HasVariantForms(int kangxiRadical)
{
    return std::any_of(std::begin(VariantForms), std::end(VariantForms),
                       [kangxiRadical](const VariantForm &form) { return form.kangxi == kangxiRadical; });
}
