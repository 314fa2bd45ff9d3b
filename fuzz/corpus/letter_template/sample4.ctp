2
1
0.5
0.75
{\rtf1 unterminated {\b bold
