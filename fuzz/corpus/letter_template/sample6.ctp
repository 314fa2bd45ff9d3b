2.5
1
0.5
0.75
{\rtf1\ansi{\fonttbl{\f0 Courier;}}\f0\fs20 <<Field 26>> <<Field 0>> <<Field 27>> <<Field>>\par}
