// The web addresses the program opens on the tax agency's site. Each is a
// setting of the program folder's options file (Options.txt, the same file
// and key layout as every other setting) so that a practice can follow the
// agency when it moves a page; a built-in address stands in while the key is
// missing or does not hold an https address.
#pragma once

#include <string>
#include <string_view>

// The https address kept under the key of Options.txt; the fallback when the
// key is missing, the file cannot be read, or the value is not an https
// address.
std::string WebAddressSetting(std::string_view key, std::string_view fallback);

// The agency's fillable T1135 form (the form buttons of T1135 and PT1135).
inline constexpr std::string_view kFillableT1135Key = "FillableT1135Url";
inline constexpr std::string_view kDefaultFillableT1135Url =
    "https://www.cra-arc.gc.ca/E/pbg/tf/t1135/t1135-fill-14e.pdf";
std::string FillableT1135Url();

// The agency's page of fillable forms (the forms explorer's "Click here").
inline constexpr std::string_view kFillableFormsKey = "FillableFormsUrl";
inline constexpr std::string_view kDefaultFillableFormsUrl = "https://www.cra-arc.gc.ca/menu/FIL-e.html";
std::string FillableFormsUrl();

// The agency's page about its fillable forms (FillableForms | "About Fillable Forms").
inline constexpr std::string_view kAboutFillableFormsKey = "AboutFillableUrl";
inline constexpr std::string_view kDefaultAboutFillableFormsUrl =
    "https://www.cra-arc.gc.ca/formspubs/hlp/bt_fllbl-eng.html";
std::string AboutFillableFormsUrl();
