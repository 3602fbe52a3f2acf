8000 Trade sales of goods and services
8020 Sales of goods and services to related parties
8030 Interdivisional sales
8040 Sales from resource properties
8041 Petroleum and natural gas sales
8042 Petroleum and natural gas sales to related parties
8043 Gas marketing
8044 Processing revenue
8045 Pipeline revenue
8046 Seismic sales
8047 Mining revenue
8048 Coal revenue
8049 Oil sands revenue
8050 Royalty income
8051 Oil and gas partnership/joint venture income/loss
8052 Mining partnership/joint venture income/loss
8053 Other production revenue
8089 Total sales of goods and services
8090 Investment revenue
8091 Interest from foreign sources
8092 Interest from Canadian bonds and debentures
8093 Interest from Canadian mortgage loans
8094 Interest from other Canadian sources
8095 Dividend income
8096 Dividends from Canadian sources
8097 Dividends from foreign sources
8100 Interest income (financial institutions)
8101 Loan interest
8102 Securities interest
8103 Deposits with banks interest
8120 Commission revenue
8121 Commission income on real estate transactions
8140 Rental revenue
8141 Real estate rental revenue
8142 Film rental revenue
8150 Vehicle leasing
8160 Fishing revenue
8161 Fish products
8162 Other marine products
8163 Fishing grants, credits, and rebates
8164 Fishing subsidies
8165 Compensation for loss of fishing income or property
8166 Sharesman income
8210 Realized gains/losses on disposal of assets
8211 Realized gains/losses on sale of investments
8212 Realized gains/losses on sale of resource properties
8220 NPO amounts received
8221 Membership fees
8222 Assessments
8223 Gifts
8224 Gross sales and revenues from organizational activities
8230 Other revenue
8231 Foreign exchange gains/losses
8232 Income/loss of subsidiaries/affiliates
8233 Income/loss of other divisions
8234 Income/loss of joint ventures
8235 Income/loss of partnerships
8236 Realization of deferred revenues
8237 Royalty income other than resource
8238 Alberta royalty tax credits
8239 Management and administration fees
8240 Telecommunications revenue
8241 Consulting fees
8242 Subsidies and grants
8243 Sale of by-products
8244 Deposit services
8245 Credit services
8246 Card services
8247 Patronage dividends
8248 Insurance recoveries
8249 Expense recoveries
8250 Bad debt recoveries
8299 Total revenue
