#pragma once
#include <set>
#include <string>
#include <vector>

namespace levelcheck {

// Every dictionary key the game can ask for: the keys its code names or builds (from level,
// chapter and diary numbers, and from the names of the objects it reads them off), and every
// key a DicText label authored in the assets carries.
std::set<std::string> UsedTextKeys(const std::string& assetRoot);

// One line for each key in `used` that "<assetRoot>/ExcelData/dic_string.json" lacks, or
// whose Chinese or English text is empty; one line when the file does not read.
std::vector<std::string> CheckTextKeys(const std::string& assetRoot,
                                       const std::set<std::string>& used);

} // namespace levelcheck
