1e308
-1e308
nan
inf
{\rtf1 a}
