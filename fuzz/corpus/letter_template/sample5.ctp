2.25
1
0.5
0.75
plain text, not rtf at all
second line
