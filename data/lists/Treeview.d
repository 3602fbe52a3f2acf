T3 Return                                                                   
 T3 Trust Income Tax and Information Return                  T3             
 Schedules                                                                  
  Schedule 1 - Dispositions of capital property              S1             
  Schedule 1 - Supplementary page                            S1SUPQ#1       
  Schedule 1A - Capital gains reserves                       S1A            
  Business investment losses                                 ABIL           
  Schedule 2 - Reserves on dispositions                      S2             
  Schedule 3 - Eligible taxable capital gains                S3             
  Schedule 4 - Cumulative net investment loss                S4             
  Schedule 5 - Capital gains deduction                       S5             
  Schedule 6 - Allocation of the minimum tax exemption       S6             
  Schedule 7 - Pension income allocations                    S7             
  Schedule 8 - Investment income and gross-up                S8             
  Schedule 9 - Income allocated to beneficiaries             S9             
  Schedule 10 - Part XII.2 and Part XIII tax                 S10            
  Schedule 11 - Federal income tax                           S11            
  Schedule 12 - Minimum tax                                  S12            
 Statements                                                                 
  Investment income                                          INVSTM#1       
  Foreign investment income                                  FINVSTM        
  Capital gains - supplementary list                         S1SUPPL#1      
  Political contributions                                    POLIT          
  Donations and gifts                                        T3DON          
  Losses of other years                                      T3LOSS         
  T3A Request for loss carryback                             T3A            
  Other deductions and credits                               T3OTHDED       
  T1055 Summary of deemed dispositions                       T1055          
  T3ADJ Adjustment request                                   T3ADJ          
  T2038 Investment tax credit                                T2038          
  T3 FFT Federal foreign tax credit                          T3FFT#1        
  T3 PFT Provincial foreign tax credit                       T3PFT          
  T1135 Foreign income verification                          T1135          
  T2125 Business or professional activities                  T2125#1        
  T776 Real estate rentals                                   T776#1         
  T2042 Farming activities                                   T2042#1        
  T2121 Fishing activities                                   T2121#1        
  Capital cost allowance - assets schedule                   ASSETSB#1      
  Motor vehicle chart                                        AUTOS#1        
 Provincial and territorial tax                                             
  T3ON Ontario tax                                           T3ON           
  T3AB Alberta tax                                           T3AB           
  T3BC British Columbia tax                                  T3BC           
  T3MB Manitoba tax                                          T3MB           
  T3NB New Brunswick tax                                     T3NB           
  T3NL Newfoundland and Labrador tax                         T3NL           
  T3NS Nova Scotia tax                                       T3NS           
  T3NT Northwest Territories tax                             T3NT           
  T3NU Nunavut tax                                           T3NU           
  T3PE Prince Edward Island tax                              T3PE           
  T3SK Saskatchewan tax                                      T3SK           
  T3YT Yukon tax                                             T3YT           
  Further provincial tax credits                             PRVCR          
 Allocations                                                                
  Amounts available for allocation                           AVLBLE         
  Preferred beneficiary election                             PRBNFR#1       
Slips                                                                       
 T3 slips - beneficiaries                                    T3SUPL#1       
 T3 Summary                                                  T3SUM          
 Slips received by the trust                                                
  T3 slip received                                           T3INCOME#1     
  T5 slips received                                          T5INCOME#1     
  T5013 slip received                                        T5013INC#1     
  T4 slip received                                           T4_1#1         
  Pension income                                             PENSINC        
Housekeeping                                                                
 Return status and notes                                     STATUS         
 Additional information                                      ADDINFO        
 Invoice                                                     INVOICE        
 Invoice - forms and fees                                    INVFORMS       
 Note pad                                                    NPAD#1         
 Client note pad                                             NPADC#1        
 Private notes                                               PRIVAT#1       
Other returns                                                               
 Charity return                                                             
  T3010 Registered charity information return                T3010          
  T1235 Directors/trustees worksheet                         T1235#1        
  T1236 Qualified donees worksheet                           T1236#1        
 Information returns and authorizations                                     
  T106 Non-arm's length transactions - summary               T106           
  T106 slips                                                 T106SL#1       
  T2202 Tuition worksheets                                   T2202WS#1      
  NR6 Undertaking (rents)                                    NR6#1          
  NR6 Instructions                                           NR6INSTR       
  T1013 Authorizing a representative                         T1013#1        
  NR4 Detail - non-residents                                 NR4DET#1       
 Non-profit organization                                                    
  T1044 Non-profit organization information return           T1044          
 Pension and registered plan returns                                        
  T3P Employees' pension plan return                         T3P            
  T3G Group of pension trusts                                T3G#1          
  T3GR Group return of registered plan trusts                T3GR#1         
  T2019 Refund of premiums                                   T2019          
  T1-OVP RRSP excess contributions                           T1OVP          
 Elections                                                                  
  T2054 Capital dividend election                            T2054          
  T2057 Transfer of property to a corporation                T2057          
  T2058 Transfer of property by a partnership                T2058          
  T123 Disposition of shares                                 T123           
  T2022 Sale of accounts receivable                          T2022          
  T2047 Unpaid amounts                                       T2047          
 Contract payments                                                          
  T5018 Summary of contract payments                         T5018S         
  T5018 Slips                                                T5018L#1       
  T5018 List of slips                                        T5018G#1       
 Scientific research and experimental development                           
  T661 SR&ED expenditures claim                              T661           
  T661 Additional project pages                              T661F#1        
 GST/HST                                                                    
  GST20 Election for reporting period                        GST20          
  GST20 Instructions                                         GST20I         
  GST70 Registration                                         GST70          
  GST71 Election not to register                             GST71          
  GST74 Quick method election                                GST74          
  GST176 Charity rebate information                          GS176          
  GST303 Public service bodies election                      GS303          
  RC145 Closing program accounts                             RC145          
 Other forms                                                                
  TD3 Tax deduction waiver                                   TD3            
  T137 Destruction of records                                T137           
  Banking information                                        BNK            
Partnership schedules                                                       
 PS1 Net income (loss) for income tax purposes               PS1            
 PS2 Donations, gifts and contributions                      PS2#1          
 PS5 Allocation of income by province                        PS5            
 PS6 Dispositions of capital property                        PS6            
  PS6 Additional dispositions (1)                            PS6DTL1#1      
  PS6 Additional dispositions (2)                            PS6DTL2#1      
  PS6 Additional dispositions (3)                            PS6DTL3#1      
 PS8 Capital cost allowance                                  PS8#1          
  PS8 Leasehold improvements                                 PS8LH          
 PS9 Related and associated entities                         PS9#1          
 PS10 Cumulative eligible capital                            PS10#1         
 PS12 Resource-related deductions                            PS12           
 PS100 Balance sheet information                             PS100          
 PS125 Income statement information                          PS125#1        
 PS141 Notes checklist                                       PS141          
 T5011 Tax shelter identification number                     T5011          
 T1135 Foreign income verification                           PT1135         
Partnership return                                                          
 T5013 FIN Partnership financial return                      T5013FIN       
 T5013 Allocation worksheet                                  T5013WS        
 Partner copies (schedule 50)                                PS50#1         
 T5013 slips - partners                                      T5013#1        
 T5013 Summary                                               T5013SUM       
 Schedule 52                                                 PS52           
