1
1
1
1
{\rtf1\ansi\ansicpg1252\deff0\deflang1033{\fonttbl{\f0\froman\fcharset0 Times New Roman;}{\f1\fnil\fcharset2 Symbol;}}
\viewkind4\uc1\pard\qc\f0\fs24\b <Preparer's Company Name>\b0\par
<Preparer's Company Address Line 1>\par
<Preparer's Company Address Line 2>\par
<Preparer's City, State, and Zip>\par
<Preparer's Phone Number>\par
\pard\par
<Current Date>\par
\par
<Business Name>\par
<Principle DC Business Address>\par
<Business Address (Continued)>\par
<Business Address City>, <Business Address State> <Business Address ZIP>\par
\par
Dear Client:\par
\par
Enclosed is your District of Columbia Personal Property Tax Return, Form FP-31, for the tax year <Tax Year>, prepared from the information you gave us. The total tax due shown on the return is \b <Total Taxes Due>\b0 .\par
\par
Before you mail the return, please:\par
\pard{\pntext\f1\'b7\tab}{\*\pn\pnlvlblt\pnf1\pnindent0{\pntxtb\'b7}}\fi-360\li360 review it carefully and tell us at once if anything is missing or wrong;\par
\pard{\pntext\f1\'b7\tab}{\*\pn\pnlvlblt\pnf1\pnindent0{\pntxtb\'b7}}\fi-360\li360 sign and date it where indicated;\par
\pard{\pntext\f1\'b7\tab}{\*\pn\pnlvlblt\pnf1\pnindent0{\pntxtb\'b7}}\fi-360\li360 enclose your payment of any tax due with the payment voucher, Form FP-31P;\par
\pard{\pntext\f1\'b7\tab}{\*\pn\pnlvlblt\pnf1\pnindent0{\pntxtb\'b7}}\fi-360\li360 mail it in time to be postmarked no later than <Tax Due Date>.\par
\pard\par
Please keep a copy of the return and of this letter with your records. If you have any question, call us at <Preparer's Phone Number>.\par
\par
Sincerely,\par
\par
\par
<Preparer's Name>\par
<Preparer's Company Name>\par
}
