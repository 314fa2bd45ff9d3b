#pragma once

namespace karno
{

struct ReturnDocument;

// Page 2 names the taxpayer of page 1: its name is page 1's name. (Its
// number is printed from page 1 directly.)
void FollowPage1Identity(ReturnDocument &doc);

} // namespace karno
