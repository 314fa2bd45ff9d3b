1
x
1
1
{\rtf1 a}
