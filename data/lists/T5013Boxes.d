104 006 Limited partner's business income (loss)
101 008 Limited partner's farming income (loss)
103 010 Limited partner's fishing income (loss)
106 012 Limited partner's at-risk amount
107 014 Limited partner's rental income (loss)
108 016 Limited partnership loss available for carryforward
113 018 Limited partner's adjusted at-risk amount
110 020 Canadian and foreign net rental income (loss)
111 022 Foreign net rental income (loss)
116 024 Business income (loss)
117 028 Foreign net business income (loss)
118 030 Professional income (loss)
119 032 Foreign net professional income (loss)
120 034 Commission income (loss)
121 036 Foreign net commission income (loss)
122 038 Farming income (loss)
123 040 Foreign net farming income (loss)
124 042 Fishing income (loss)
125 044 Foreign net fishing income (loss)
128 046 Interest from Canadian sources
129 048 Actual amount of dividends other than eligible dividends
132 050 Actual amount of eligible dividends
135 052 Foreign dividend and interest income
146 054 Other investment income
210 056 Total carrying charges
211 058 Carrying charges on interest and dividend income
212 060 Carrying charges on film property
213 062 Carrying charges on rental property
151 122 Capital gains (losses)
159 124 Capital gains reserve
152 126 Capital gains (losses) from QSBC shares
153 128 Capital gains (losses) from qualified farm or fishing property
171 130 Foreign tax paid on non-business income
172 136 Foreign tax paid on business income
190 172 Canadian exploration expense
191 174 Canadian development expense
192 176 Canadian oil and gas property expense
193 178 Foreign exploration and development expense
194 180 Foreign resource expense
195 182 Cumulative Canadian exploration expense, flow-through
196 184 Canadian renewable and conservation expense
197 186 Recapture of earned depletion
198 188 Assistance for Canadian exploration expense
173 190 Gross Canadian and foreign farming income
174 192 Gross Canadian and foreign fishing income
175 194 Gross Canadian and foreign business income
176 196 Gross Canadian and foreign professional income
177 198 Gross Canadian and foreign commission income
178 200 Gross Canadian and foreign rental income
186 202 Part XII.2 tax credit
185 204 Investment tax credit - other
199 206 Investment tax credit - qualified property
200 208 Renounced Canadian exploration expense
201 210 Renounced Canadian development expense
