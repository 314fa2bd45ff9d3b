1.5
1
0.5
0.75
{\rtf1{\info{\title T}{\subject S}{\author A}{\operator O}{\keywords K}{\comment C}{\doccomm D}}{\stylesheet{\s0 Normal;}}{\header head}{\footer foot}{\headerl l}{\headerr r}{\headerf f}{\footerl l}{\footerr r}{\footerf f}{\*\listtable x}{\listtext 1.}{\pntext a}{\pn\pnlvlbody}\ls1 list item\par{\footnote note}{\field{\*\fldinst HYPERLINK x}{\fldrslt link}}{\xe idx}{\tc toc}\trowd\cellx1000\cellx2000 a\cell b\cell\row{\pict\wmetafile8 0102}{\nonshppict x}{\shp y}{\object z}{\*\revtbl{Unknown;}}{\filetbl x}\bin3 abc\plain plain\par}
