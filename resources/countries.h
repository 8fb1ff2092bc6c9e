#pragma once
// The country list of the user dialog: 239 entries "NAME [CODE]" in the list's order,
// Windows-1252 bytes.

#include <string>
#include <vector>

std::vector<std::string> CountryList();
