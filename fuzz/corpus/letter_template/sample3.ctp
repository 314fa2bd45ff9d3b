1.75
1
0.5
0.75
{\rtf1\ansi\deff0\pard\plain\fs20 {{{{{{{{{{{{{{{{deep}}}}}}}}}}}}}}}}\par\'\'zz\u\fs-5\li99999999999 overflow\par
