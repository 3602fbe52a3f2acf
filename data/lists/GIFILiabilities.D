2600 Bank overdraft
2620 Amounts payable and accrued liabilities
2621 Trade payables
2622 Trade payables to related parties
2623 Holdbacks payable
2624 Wages payable
2625 Management fees payable
2626 Bonuses payable
2627 Employee deductions payable
2628 Withholding taxes payable
2629 Interest payable
2630 Amounts payable to members of NPOs
2680 Taxes payable
2700 Short term debt
2701 Loans from Canadian banks
2702 Liability for securities sold short
2703 Liability for securities sold under repurchase agreements
2704 Gold and silver certificates
2705 Cheques and other items in transit
2706 Lien notes
2770 Deferred income
2780 Due to shareholder(s)/director(s)
2781 Due to individual shareholder(s)
2782 Due to corporate shareholder(s)
2783 Due to director(s)
2840 Due to joint venture(s)/partnership(s)
2860 Due to related parties
2861 Demand notes due to related parties
2862 Interest payable to related parties
2863 Advances due to related parties
2920 Current portion of long-term liability
2940 Bankers' acceptances
2960 Other current liabilities
2961 Deposits received
2962 Dividends payable
2963 Deferred income taxes
2964 Reserves for guarantees, warranties, or indemnities
2965 General provisions/reserves
2966 Crew shares
3139 Total current liabilities
3140 Long-term debt
3141 Mortgages
3142 Farm credit corporation loan
3143 Chartered bank loan
3144 Credit Union/Caisse Populaire loan
3145 Provincial government loan
3146 Supply company loan
3147 Private loan
3148 Central, league, and federation loans
3149 Line of credit
3150 Liability for securities sold short
3151 Liability for securities sold under repurchase agreements
3152 Lien notes
3200 Deposit liabilities of financial institutions
3210 Bonds and debentures
3220 Deferred income
3240 Deferred income taxes
3260 Due to shareholder(s)/director(s)
3261 Due to individual shareholder(s)
3262 Due to corporate shareholder(s)
3263 Due to director(s)
3270 Due to members
3280 Due to joint venture(s)/partnership(s)
3300 Due to related parties
3301 Amounts owing to related Canadian parties
3302 Amounts owing to related foreign parties
3320 Other long-term liabilities
3321 Long-term obligations/commitments/capital leases
3322 Reserves for guarantees, warranties, or indemnities
3323 Provision for site restoration
3324 Contributions to qualifying environmental trust
3325 General provisions/reserves
3326 Preference shares restated
3327 Member allocations
3328 Deferred revenue from incomplete contracts
3450 Total long-term liabilities
3460 Subordinated debt
3470 Amounts held in trust
3499 Total liabilities
