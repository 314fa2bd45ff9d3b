1
1
0.5
0.75
{\rtf1\ansi\deff0{\fonttbl{\f0\froman Times New Roman;}{\f1\fswiss Arial;}}{\colortbl;\red255\green0\blue0;\red0\green0\blue255;}\pard\ql\f0\fs24 Dear <<Field 1>>,\par\pard\qc\b Centered bold\b0\par\pard\qr\i right italic\i0\par\pard\qj justified \ul under\ulnone  \strike struck\strike0\par\cf1 red\cf2 blue\cf0\tab tab\line line\par\pard\li720\ri360\fi-360 indented\par}
