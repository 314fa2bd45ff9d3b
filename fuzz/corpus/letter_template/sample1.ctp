1.25
1
0.5
0.75
{\rtf1\ansi\uc1 \u8364?\u-4064? \ldblquote quoted\rdblquote  \lquote x\rquote  \emdash\endash\bullet\emspace\enspace\qmspace\'e9\'fc\par\page next page\sect section\par}
