// Reference material of the Help and FillableForms menus: the agency's guides,
// which open from the program folder when the practice puts them there, and
// web pages on sites kept as settings (an empty setting offers no page).
#pragma once

#include <string>

inline constexpr const char* kT3GuideFile = "T4013-14e.pdf";
inline constexpr const char* kPartnershipGuideFile = "T4068-13e.pdf";
inline constexpr const char* kCharityGuideFile = "t4033-14e.pdf";

// A page of a site kept as a setting ("www.example.org", with or without a
// scheme or a path of its own): the site's scheme (https when it has none) and
// host, then the path. Empty when the setting is.
std::string SitePageAddress(const std::string& site, const std::string& path);

// The maker's known-issues page, on the maker's web site (WebSiteAddress).
std::string KnownIssuesAddress();
